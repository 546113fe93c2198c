// Characters two columns wide: their width as the C library has it, and
// the screen model's cells of them, overwritten, wrapped and cut.
#include <gtest/gtest.h>
#include <locale.h>
#include <wchar.h>

#include <string>

#include "console/charset.h"
#include "console/screen.h"

namespace kestrel {
namespace {

// wcwidth in a Chinese UTF-8 locale, as a terminal there counts (else
// in C.UTF-8, whose widths are the same); -2 with neither.
int libcWidth(char32_t ch) {
  static const locale_t utf8 = [] {
    const locale_t zh = newlocale(LC_CTYPE_MASK, "zh_CN.UTF-8", locale_t{});
    return zh != locale_t{} ? zh
                            : newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  }();
  if (utf8 == locale_t{}) return -2;
  const locale_t was = uselocale(utf8);
  const int n = wcwidth(static_cast<wchar_t>(ch));
  uselocale(was);
  return n;
}

TEST(Width, CharactersOfEachKind) {
  if (libcWidth(U'a') == -2) GTEST_SKIP() << "no UTF-8 locale";
  struct Case {
    char32_t ch;
    int columns;
  };
  const Case cases[] = {
      {U'a', 1},          {U'\u00bd', 1},  // ASCII, the half sign
      {U'\u0436', 1},     {U'\u03bb', 1},  // Cyrillic, Greek
      {U'\u1ec7', 1},                      // Vietnamese, precomposed
      {U'\u4e2d', 2},     {U'\u3002', 2},  // an ideograph, the full stop
      {U'\uff0c', 2},     {U'\u3001', 2},  // the commas
      {U'\u300c', 2},     {U'\u300d', 2},  // corner brackets
      {U'\u30a2', 2},     {U'\u3042', 2},  // katakana, hiragana
      {U'\uac00', 2},     {U'\u1100', 2},  // a Hangul syllable, a jamo
      {U'\u3000', 2},     {U'\uff21', 2},  // ideographic space, full-width A
      {U'\uff71', 1},                      // half-width katakana
      {U'\U00020000', 2},                  // beyond the first plane
      {U'\u0301', 0},     {U'\u200b', 0},  // a combining mark, zero width
      {U'\u200d', 0},     {U'\u1160', 0},  // the joiner, a Hangul filler
      {U'\u3099', 0},                      // a combining kana mark
      {U'\u00ad', 1},                      // the soft hyphen shows
  };
  for (const Case& c : cases) {
    EXPECT_EQ(columnsOf(c.ch), c.columns)
        << std::hex << static_cast<unsigned>(c.ch);
    EXPECT_EQ(libcWidth(c.ch), c.columns)
        << std::hex << static_cast<unsigned>(c.ch);
  }
  EXPECT_EQ(columnsOf(U'\n'), 0);
  EXPECT_EQ(columnsOf(U'\u009b'), 0);
}

// The characters a terminal that is not wide-aware still shows in one
// cell, at the edges of their ranges: DEL and the C1 controls are none,
// Cyrillic is whole from its first letter (Ukrainian's Є, І, Ї among
// them) without its combining marks.
TEST(Width, OneCellAtTheEdgesOfItsRanges) {
  struct Case {
    char32_t ch;
    bool oneCell;
  };
  const Case cases[] = {
      {U'~', true},   {0x7F, false},  {0x80, false},   {0x9F, false},
      {0xA0, true},   {0x0400, true}, {0x0404, true},  {0x0406, true},
      {0x0407, true}, {0x0482, true}, {0x0483, false}, {0x0489, false},
      {0x048A, true}, {0x052F, true}, {0x0301, false}, {0x4E2D, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isOneCell(c.ch), c.oneCell)
        << std::hex << static_cast<unsigned>(c.ch);
  }
}

// Over the scripts of Chinese, Japanese and Korean, every character the
// C library knows takes the columns it gives.
TEST(Width, AgreesWithTheCLibraryForChineseJapaneseAndKorean) {
  if (libcWidth(U'a') == -2) GTEST_SKIP() << "no UTF-8 locale";
  struct Block {
    char32_t first, last;
  };
  const Block blocks[] = {
      {0x1100, 0x11FF}, {0x2E80, 0xA4CF},   {0xA960, 0xA97F},
      {0xAC00, 0xD7FF}, {0xF900, 0xFAFF},   {0xFE10, 0xFE6F},
      {0xFF00, 0xFFEF}, {0x1B000, 0x1B16F}, {0x20000, 0x3FFFD},
      {0x0300, 0x036F},
  };
  int differ = 0;
  for (const Block& b : blocks) {
    for (char32_t ch = b.first; ch <= b.last; ++ch) {
      const int libc = libcWidth(ch);
      if (libc >= 0 && libc != columnsOf(ch) && ++differ <= 10)
        ADD_FAILURE() << std::hex << static_cast<unsigned>(ch) << ": "
                      << columnsOf(ch) << ", the C library " << libc;
    }
  }
  EXPECT_EQ(differ, 0);
}

// Each cell of a row: its character, 'c' for a continuation.
std::u32string cellsOf(const Screen& screen, int row, int from, int to) {
  std::u32string out;
  for (int col = from; col <= to; ++col) {
    const char32_t ch = screen.at(row, col).ch;
    out += ch == kContinuation ? U'c' : ch;
  }
  return out;
}

TEST(WideCells, ACharacterAndItsContinuation) {
  Screen screen;
  screen.setPosition(3, 5);
  screen.setColour(kRed);
  screen.outText(U"\u4e2d\u6587a");
  EXPECT_EQ(cellsOf(screen, 3, 4, 10), U" \u4e2dc\u6587ca ");
  EXPECT_EQ(screen.textCol(), 10);
  EXPECT_EQ(screen.at(3, 6).colour, kRed);
  EXPECT_EQ(screen.rowUtf8(3).substr(4, 7), "\u4e2d\u6587a");
  // Printing keeps the colour a cell has: both halves take the first's.
  screen.setPosition(3, 9);
  screen.print(U"\u5b57");
  EXPECT_EQ(screen.at(3, 9).colour, kRed);
  EXPECT_EQ(screen.at(3, 10).colour, screen.at(3, 9).colour);
}

// Writing over either half of a wide character blanks the other half,
// and a wide character written over the first half of the next one
// blanks that one's second.
TEST(WideCells, WritingOverEitherHalfClearsBoth) {
  struct Case {
    const char* name;
    int col;
    std::u32string text;
    std::u32string cells;  // columns 1 to 8 after it
  };
  const Case cases[] = {
      {"first half", 3, U"x", U"abx \u6587cg "},
      {"second half", 4, U"x", U"ab x\u6587cg "},
      {"both halves", 3, U"xy", U"abxy\u6587cg "},
      {"wide on a second half", 4, U"\u5b57", U"ab \u5b57c g "},
      {"wide on the same", 3, U"\u5b57", U"ab\u5b57c\u6587cg "},
      {"wide between two", 2, U"\u5b57\u5b57", U"a\u5b57c\u5b57c g "},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.setPosition(1, 1);
    screen.outText(U"ab\u4e2d\u6587g");
    screen.setPosition(1, c.col);
    screen.outText(c.text);
    EXPECT_EQ(cellsOf(screen, 1, 1, 8), c.cells) << c.name;
  }
}

// A wide character never splits at the edge: from column 39 it fills
// the row, in column 40 it shows as '?', and the text goes on from
// column 1 of the next row as the cells count, both painted and printed.
TEST(WideCells, AtTheRightEdge) {
  Screen screen;
  screen.setPosition(2, 39);
  screen.outText(U"\u4e2d\u6587");
  EXPECT_EQ(cellsOf(screen, 2, 39, 40), U"\u4e2dc");
  EXPECT_EQ(cellsOf(screen, 3, 1, 3), U"\u6587c ");
  screen.setPosition(4, 40);
  screen.print(U"\u4e2d\u6587");
  EXPECT_EQ(cellsOf(screen, 4, 40, 40), U"?");
  EXPECT_EQ(cellsOf(screen, 5, 1, 3), U"\u6587c ");
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_EQ(screen.cursorCol(), 3);
  // On the last row the screen scrolls up with the character whole.
  screen.setPosition(25, 39);
  screen.print(U"\u4e2da");
  EXPECT_EQ(cellsOf(screen, 24, 39, 40), U"\u4e2dc");
  EXPECT_EQ(cellsOf(screen, 25, 1, 1), U"a");
}

// Rubbing out the second half of a wide character blanks it whole; a
// combining mark or a zero-width character takes a cell of its own, so
// no row shifts.
TEST(WideCells, RubbingOutAndCharactersOfNoWidth) {
  Screen screen;
  screen.setPosition(1, 1);
  screen.print(U"\u4e2d");
  screen.rubOut();
  EXPECT_EQ(cellsOf(screen, 1, 1, 2), U"  ");
  EXPECT_EQ(screen.cursorCol(), 2);
  screen.setPosition(2, 1);
  screen.print(U"e\u0301\u200bx");
  EXPECT_EQ(cellsOf(screen, 2, 1, 4), U"e\u0301\u200bx");
  EXPECT_EQ(screen.cursorCol(), 5);
  // No text can write a continuation of its own.
  screen.setPosition(3, 1);
  screen.print(std::u32string(1, kContinuation));
  EXPECT_EQ(screen.at(3, 1).ch, kReplacement);
}

}  // namespace
}  // namespace kestrel
