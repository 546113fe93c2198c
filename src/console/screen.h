// The 40x25 colour text screen as a deterministic model: cells of a
// character (a Unicode code point) and a colour, a text position for
// painting, a cursor for printing and echo.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/text.h"

namespace kestrel {

constexpr int kRows = 25;
constexpr int kCols = 40;
// The rows a drill uses: it paints on rows 1 to 15 and leaves the
// cursor at most one row below them. A window this high shows a drill
// whole.
constexpr int kRowsInUse = 16;

// Text-mode colours of the drill screen; what each one says is in
// kColourRoles below.
constexpr int kHidden = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kCyan = 3;
constexpr int kRed = 4;
constexpr int kLightGrey = 7;

// How a colour's cells stand out where colours cannot be shown.
enum class Colourless {
  kPlain,   // as the text around them
  kMark,    // set apart: reverse video (else bold, else underlined)
  kResult,  // bold
};

// What each colour of the drill screen means, once for every device:
// the word a screen reader names a drill row of it by ("" where it
// never names one; marked for translation, translated where it is
// said), and how a terminal without colours shows it. A colour's bright
// version (+8) means the same. Each entry's note says what the colour
// shows.
struct ColourRole {
  int colour;
  const char* word;
  Colourless fallback;
};

inline constexpr ColourRole kColourRoles[] = {
    {.colour = kHidden,
     // Black on black: a hidden mark.
     .word = "",
     .fallback = Colourless::kPlain},
    {.colour = kBlue,
     // Result digits.
     // TRANSLATORS: what a screen reader names the row of the result
     // digits by, before a colon: "Result: 6 1".
     .word = N_("Result"),
     .fallback = Colourless::kResult},
    {.colour = kGreen,
     // Carry-row marks.
     // TRANSLATORS: what a screen reader names the row of the carry
     // marks by, before a colon: "Carry: plus 1".
     .word = N_("Carry"),
     .fallback = Colourless::kMark},
    {.colour = kCyan,
     // The number as typed.
     // TRANSLATORS: what a screen reader names the row of the number
     // (its digits and their marks) by, before a colon: "Number: 1 2 3".
     .word = N_("Number"),
     .fallback = Colourless::kPlain},
    {.colour = kRed,
     // Digit-row marks.
     .word = N_("Number"),
     .fallback = Colourless::kMark},
    {.colour = kLightGrey,
     // Printed texts, read as text.
     .word = "",
     .fallback = Colourless::kPlain},
};

// The second cell of a character two columns wide, whose first cell
// holds the character: no code point, so no text can write it.
constexpr char32_t kContinuation = 0x110000;

// A cell: its character, a code point (21 bits) or kContinuation, and
// its colour, in four bytes and no padding, so that rows compare as
// memory.
struct Cell {
  char32_t ch : 24 = ' ';
  unsigned char colour = kLightGrey;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  Screen() { clear(); }

  // Every cell a light grey blank; text position and cursor at (1, 1).
  void clear();

  // Rows and columns count from 1. Off-screen positions are clamped.
  const Cell& at(int row, int col) const;
  // The cells of one row, column 1 first; `row` from 1 to kRows.
  const std::array<Cell, kCols>& cells(int row) const {
    return cells_[row - 1];
  }
  int cursorRow() const { return curRow_; }
  int cursorCol() const { return curCol_; }
  int textRow() const { return textRow_; }
  int textCol() const { return textCol_; }
  int textColour() const { return colour_; }

  // Text position and cursor to the nearest cell on the screen.
  void setPosition(int row, int col);
  void setColour(int colour) { colour_ = colour & 0xff; }

  // Paints at the text position in the text colour, wrapping after
  // column 40; a carriage return writes nothing. Position and cursor
  // end just after the text. One character a cell, a wide one two (a
  // '?' in column 40, where its second half has no room).
  void outText(std::u32string_view text);
  // The same for UTF-8 text.
  void outText(std::string_view text);

  // Writes at the cursor. The character takes the colour the cell
  // already has, so text printed over a painted cell keeps its colour.
  // "\n" and a character in column 40 go on at column 1 of the next
  // row; on the last row the screen scrolls up. One character a cell,
  // a wide one two, as outText.
  void print(std::u32string_view text);
  // The same for UTF-8 text.
  void print(std::string_view text);

  // Steps the cursor back one cell on its row and blanks that cell.
  void rubOut();

  // The characters of one row, as code page 437 bytes, '?' for a
  // character the code page lacks (for tests).
  std::string rowText(int row) const;
  // The characters of one row in UTF-8 (a wide one once).
  std::string rowUtf8(int row) const;

  // A count of writes: the screen's latest, and each row's last. Tells
  // which rows were written since a moment, even with what they held.
  unsigned long writes() const { return writes_.total; }
  unsigned long writtenAt(int row) const { return writes_.row[row - 1]; }

  bool operator==(const Screen&) const = default;

 private:
  // Two screens that show the same are equal whatever their counts.
  struct Writes {
    unsigned long total = 0;
    std::array<unsigned long, kRows> row{};
    bool operator==(const Writes&) const { return true; }
  };

  void written(int row) { writes_.row[row - 1] = ++writes_.total; }
  void writtenAll();

  // Writes a character at a cell, and its continuation after it when it
  // is wide; returns the cells taken. Writing over either half of a
  // wide character blanks the other, so that no half is left alone.
  int put(int row, int col, char32_t ch, int colour, bool keepColour);
  void nextRow(int& row, int& col);
  void scroll();

  std::array<std::array<Cell, kCols>, kRows> cells_{};
  int textRow_ = 1, textCol_ = 1;
  int curRow_ = 1, curCol_ = 1;
  int colour_ = kLightGrey;
  Writes writes_;
};

}  // namespace kestrel
