// Turns the drill screen into the bytes that bring a terminal from what
// it shows now to that screen, writing only the cells that changed and
// choosing the cheapest cursor moves. Pure: the terminal's abilities
// come in as ready strings, the bytes go out as a string.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "terminal/caps.h"
#include "terminal/glyphs.h"

namespace kestrel {

class Renderer {
 public:
  Renderer(Caps caps, Glyphs glyphs);

  // The terminal's size; 0 when unknown (taken as big enough). A
  // terminal of fewer than 25 rows shows the rows of the drill screen
  // that fit.
  void resize(int rows, int cols);

  // Forget what the terminal shows: the next frame clears it first.
  void invalidate();

  // For an output whose line discipline is unknown (a pipe, a file, a
  // log replayed later): a line feed there may return to column 1 or
  // not, so it is never used as a move.
  void lineFeedUnknown();

  // The bytes from what the terminal shows to `screen`, the cursor
  // left at the screen's cursor.
  std::string frame(const Screen& screen);

  // After the last frame: attributes off and the cursor on column 1 of
  // the row below the drill screen: row 26 in a window higher than the
  // screen, else the row below the rows a drill uses, the screen's rows
  // from there on erased to the terminal's own colours; a window with
  // no such row scrolls by one. The next frame starts afresh.
  std::string leave();

  // After output cut short anywhere (a frame not fully written, a
  // crash): attributes off, the cursor shown and, by an absolute move,
  // where leave() puts it. What the renderer knows stays as it is.
  std::string rescue() const;

  // Attributes off, the cursor shown, the terminal cleared and the
  // cursor home: what leaving shows in place of the notice.
  std::string wipe() const;

  // Clears the terminal and writes plain text (UTF-8) instead of the
  // drill screen, wrapped at blanks to the terminal's width. The next frame
  // starts afresh.
  std::string notice(std::string_view text);

 private:
  struct Shown {
    char32_t ch = ' ';
    unsigned char colour = 0;  // 0 for a blank: a blank fits any colour
    bool known = false;
  };
  struct Pos {
    int row = 0, col = 0;  // row 0: the cursor's place is unknown
  };

  // What the drawing depends on besides the screen.
  struct State {
    bool fresh = true;  // the next frame clears the terminal
    std::array<std::array<Shown, kCols>, kRows> shown{};
    Pos cursor;
    // The colour whose caps_.fg (or, without colours, caps_.attr) was
    // written last; -1 none.
    int fg = -1;
    bool bold = false;
  };

  bool isBlank(const Cell& cell) const;
  Shown wanted(const Cell& cell) const;
  bool boldFor(int colour) const;
  const std::string& attrFor(int colour) const;
  const std::string& attrNow() const;  // without colours: those written
  bool fits(const Shown& cell) const;
  bool canErase() const;
  // The last row of the drill screen that the terminal has.
  int lastRow() const;
  // The terminal has no row below the rows a drill uses.
  bool noRowBelow() const;
  // Where leave() puts the cursor: column 1 of this row (of the last
  // row, after a scroll, when there is no row below).
  int belowRow() const;
  // The screen's cursor, or the nearest place the terminal has.
  Pos cursorOf(const Screen& screen) const;
  bool unsafe(int row, int col) const;
  Pos after(Pos pos) const;
  bool vertical(int from, int to, std::string& out) const;
  bool horizontal(int row, int from, int to, std::string& out) const;
  std::string path(Pos from, Pos to) const;
  void moveTo(Pos to, std::string& out);
  void resetAttributes(std::string& out);
  void setColour(int colour, std::string& out);
  // The terminal shows the screen's cell as it should.
  bool showsAs(int row, int col, const Screen& screen) const;
  // Cells `first` to `last` of a row are about to be written or erased:
  // a wide glyph they cut in half no longer shows as known.
  void cut(int row, int first, int last);
  Pos nextChange(const Screen& screen, Pos from) const;
  void eraseRun(const Screen& screen, int row, int& col, std::string& out);
  // Writes the cell at `col` (and the continuation of a wide glyph
  // there) when the terminal shows it otherwise; `col` ends on the last
  // cell dealt with.
  void drawCell(const Screen& screen, int row, int& col, std::string& out);
  std::string draw(const Screen& screen);
  // What clearing and drawing `screen` anew costs at least, counted
  // until it reaches `enough`.
  size_t anewAtLeast(const Screen& screen, size_t enough) const;
  Shown& shown(int row, int col) { return st_.shown[row - 1][col - 1]; }
  const Shown& shown(int row, int col) const {
    return st_.shown[row - 1][col - 1];
  }

  Caps caps_;
  Glyphs glyphs_;
  bool colour_ = false;  // the terminal has colours
  bool lfKnown_ = true;  // caps_.lfReturns says what "\n" does
  int rows_ = 0, cols_ = 0;
  State st_;
  Screen drawn_;                   // the screen of the last frame
  bool lastShown_ = false;         // in draw(): drawn_ shows as it should
  std::array<int, 16> fgClass_{};  // the first colour of the same caps_.fg
};

// What a window `cols` wide that is too small for the drill screen
// shows instead: always the whole size needed, in words that fit the
// width.
std::string smallWindowText(int cols);

}  // namespace kestrel
