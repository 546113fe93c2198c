// The console model: printing, painting, wrap, scroll, clamping, and
// typed lines with echo and pending text.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "console/charset.h"
#include "support/script.h"

namespace kestrel::testing {
namespace {

struct PrintCase {
  const char* name;
  int row, col;          // where printing starts
  const char* text;      // printed with printf
  int endRow, endCol;    // where the cursor ends
  int checkRow;          // a row to check afterwards
  const char* rowStart;  // how that row starts
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class PrintTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintTest, CursorAndCells) {
  const PrintCase& t = GetParam();
  Session s;
  _setvideomode(1);
  _settextposition(t.row, t.col);
  printf("%s", t.text);
  EXPECT_EQ(screen().cursorRow(), t.endRow);
  EXPECT_EQ(screen().cursorCol(), t.endCol);
  EXPECT_EQ(
      text(t.checkRow, 1, static_cast<int>(std::string(t.rowStart).size())),
      t.rowStart);
}

INSTANTIATE_TEST_SUITE_P(
    Console, PrintTest,
    ::testing::Values(
        PrintCase{"plain", 1, 1, "abc", 1, 4, 1, "abc"},
        PrintCase{"newline", 2, 5, "ab\ncd", 3, 3, 3, "cd"},
        PrintCase{"column40WrapsAtOnce", 1, 38, "xyzw", 2, 2, 2, "w"},
        PrintCase{"fortyAndNewlineIsTwoRows", 1, 1,
                  "0123456789012345678901234567890123456789\n", 3, 1, 1,
                  "0123456789"},
        PrintCase{"lastRowScrolls", 25, 1, "top\nnext", 25, 5, 24, "top"},
        PrintCase{"clampedBelowAndRight", 30, 50, "q", 25, 1, 24, "      "},
        PrintCase{"clampedAboveAndLeft", -3, 0, "w", 1, 2, 1, "w"}),
    CaseName());

// A scroll moves every row up and leaves a blank bottom row: nothing of
// what stood there before shows through, in character or colour.
TEST(Console, ScrollLeavesTheNewBottomRowBlank) {
  Session s;
  _setvideomode(1);
  p1(s.practice, 25, 39, '+', kRed);
  _settextposition(25, 1);
  printf("%s", "the last row, nearly full of text....");
  printf("\nab");
  EXPECT_EQ(text(24), "the last row, nearly full of text.... + ");
  EXPECT_EQ(colourAt(24, 39), kRed);
  EXPECT_EQ(text(25), "ab" + std::string(kCols - 2, ' '));
  for (int col = 3; col <= kCols; ++col) {
    EXPECT_EQ(screen().at(25, col), Cell{}) << "column " << col;
  }
}

TEST(Console, VideoModeClearsToGreyBlanksAndHomes) {
  Session s;
  _setvideomode(1);
  p1(s.practice, 12, 10, '7', kCyan);
  _setvideomode(1);
  EXPECT_EQ(text(12), std::string(40, ' '));
  EXPECT_EQ(colourAt(12, 10), kLightGrey);
  EXPECT_EQ(screen().cursorRow(), 1);
  EXPECT_EQ(screen().cursorCol(), 1);
  EXPECT_EQ(s.keys.drills, 2);
}

TEST(Console, PaintingSetsColourAndPrintingKeepsIt) {
  Session s;
  _setvideomode(1);
  p1(s.practice, 12, 3, '+', kRed);
  p1(s.practice, 12, 4, '+', kHidden);
  EXPECT_EQ(screen().cursorCol(), 5);  // just after the painted cell
  _settextposition(12, 1);
  printf("abcdef");
  EXPECT_EQ(text(12, 1, 6), "abcdef");
  EXPECT_EQ(colourAt(12, 3), kRed);
  EXPECT_EQ(colourAt(12, 4), kHidden);
  EXPECT_EQ(colourAt(12, 5), kLightGrey);
}

TEST(Console, OutTextWrapsAndCarriageReturnWritesNothing) {
  Session s;
  _setvideomode(1);
  _settextposition(13, 40);
  _settextcolor(kGreen);
  _outtext("ab");
  EXPECT_EQ(charAt(13, 40), 'a');
  EXPECT_EQ(charAt(14, 1), 'b');
  EXPECT_EQ(colourAt(14, 1), kGreen);
  _settextposition(12, 7);
  _outtext("\r");
  EXPECT_EQ(charAt(12, 7), ' ');
  EXPECT_EQ(screen().cursorCol(), 7);
}

TEST(Console, HalfSignIsOneCell) {
  Session s;
  _setvideomode(1);
  p1(s.practice, 12, 9, 171, kRed);
  EXPECT_EQ(screen().at(12, 9).ch, U'\u00bd');  // code 171 is the half sign
  EXPECT_EQ(screen().at(12, 10).ch, ' ');
}

// The row's cells in UTF-8, without the blanks after the last.
std::string utf8Row(int row) {
  std::string text = screen().rowUtf8(row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Texts come in UTF-8: a letter beyond ASCII takes one cell, and the
// cursor and the wrapping count characters, not bytes.
TEST(Console, LettersBeyondAsciiTakeACellEach) {
  Session s;
  _setvideomode(1);
  printf("Z\u00e4hle: \u0142 \u0457 %d", 11);
  EXPECT_EQ(utf8Row(1), "Z\u00e4hle: \u0142 \u0457 11");
  EXPECT_EQ(screen().cursorCol(), 14);
  EXPECT_EQ(screen().at(1, 2).ch, U'\u00e4');
  // As code page bytes: the code page has the a-umlaut, not the
  // others.
  EXPECT_EQ(text(1, 1, 10), "Z\x84hle: ? ?");

  // Painted from column 35: six letters to the row's end, the seventh
  // on the next row, each in the text colour.
  _settextposition(2, 35);
  _settextcolor(kRed);
  _outtext("\u0119\u0119\u0119\u0119\u0119\u0119\u0119");
  EXPECT_EQ(screen().at(2, 40).ch, U'\u0119');
  EXPECT_EQ(screen().at(3, 1).ch, U'\u0119');
  EXPECT_EQ(colourAt(3, 1), kRed);
  EXPECT_EQ(screen().at(3, 2).ch, ' ');
  EXPECT_EQ(screen().textRow(), 3);
  EXPECT_EQ(screen().textCol(), 2);
}

// A malformed byte is one replacement character where it stands; what
// follows it is read as ever.
TEST(Console, MalformedUtf8ShowsAReplacementEach) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string chars;
  };
  const Case cases[] = {
      {"stray continuation", "a\x80z", U"a\uFFFDz"},
      {"cut by ASCII", "a\xe2\x82z", U"a\uFFFDz"},
      {"cut at the end", "a\xc3", U"a\uFFFD"},
      {"overlong", "\xc0\xaf\xe0\x80\xaf", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"bytes that start nothing", "\xfe\xff", U"\uFFFD\uFFFD"},
      {"four bytes", "\xf0\x9d\x90\x80", U"\U0001D400"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeUtf8(c.bytes), c.chars) << c.name;
    Session s;
    _setvideomode(1);
    printf("%s", c.bytes.c_str());
    EXPECT_EQ(screen().cursorCol(), 1 + static_cast<int>(c.chars.size()))
        << c.name;
    EXPECT_EQ(screen().at(1, 1).ch, c.chars[0]) << c.name;
  }
  // Back to UTF-8, a character that is no scalar value is a
  // replacement too.
  std::string out;
  appendUtf8(U'\u00bd', out);
  EXPECT_EQ(out, "\xc2\xbd");
  out.clear();
  appendUtf8(0xD800, out);
  appendUtf8(0x110000, out);
  EXPECT_EQ(out, "\xef\xbf\xbd\xef\xbf\xbd");
}

// Before the drill screen a text goes to the device as it was given.
TEST(Console, PlainTextBeyondAsciiGoesOutAsGiven) {
  Session s;
  printf("Z\u00e4hle \xff\n");
  EXPECT_EQ(s.keys.plain, "Z\u00e4hle \xff\n");
}

TEST(Console, BeforeTheDrillScreenTextGoesOutPlain) {
  Session s;
  printf("hello %d\n", 11);
  EXPECT_EQ(s.keys.plain, "hello 11\n");
  EXPECT_EQ(text(1, 1, 5), "     ");
}

// Typed lines on the drill screen.
struct ReadCase {
  const char* name;
  const char* keys;
  std::vector<int> results;  // what each scanf gives: a number, or -999 none
  const char* echoRow3;      // how row 3 looks afterwards (first columns)
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, NumbersAndEcho) {
  const ReadCase& t = GetParam();
  Session s(t.keys);
  _setvideomode(1);
  _settextposition(3, 1);
  for (int expected : t.results) {
    short value = -999;
    const int got = scanf("%d", &value);
    EXPECT_EQ(got == 1 ? value : -999, expected);
  }
  EXPECT_EQ(text(3, 1, static_cast<int>(std::string(t.echoRow3).size())),
            t.echoRow3);
}

INSTANTIATE_TEST_SUITE_P(
    Console, ReadTest,
    ::testing::Values(
        ReadCase{"number", "12\n", {12}, "12 "},
        ReadCase{"signs", "-2 +7\n", {-2, 7}, "-2 +7"},
        ReadCase{"pendingAfterNumber", "12 5\n", {12, 5}, "12 5"},
        ReadCase{"backspaceCorrects", "19\b8\n", {18}, "18 "},
        ReadCase{"backspaceRubsOut", "19\b\n", {1}, "1 "},
        ReadCase{"backspaceOnEmptyLineIgnored", "\b\b4\n", {4}, "4 "},
        ReadCase{"lettersAreNoNumber", "abc\n7\n", {-999, 7}, "abc"},
        ReadCase{"numberThenLetters", "5x\n", {5, -999}, "5x"},
        ReadCase{"signAloneIsNoNumber", "-\n3\n", {-999, 3}, "-"},
        ReadCase{"emptyLinesSkipped", "\n\n6\n", {6}, "   "},
        ReadCase{"cursorKeysIgnored",
                 "\x01"
                 "9\x01\n",
                 {9},
                 "9 "},
        ReadCase{"beyond16BitIsNoNumber", "65538\n2\n", {-999, 2}, "65538"},
        ReadCase{
            "largestAndSmallest", "32767 -32768\n", {32767, -32768}, "32767"},
        ReadCase{"justBeyond", "32768 -32769\n", {-999, -999}, "32768"}),
    CaseName());

TEST(Console, EnterEchoGoesToNextRowAndEmptyLineReadsThere) {
  Session s("\n8\n");
  _setvideomode(1);
  _settextposition(3, 1);
  short value = 0;
  ASSERT_EQ(scanf("%d", &value), 1);
  EXPECT_EQ(value, 8);
  EXPECT_EQ(charAt(4, 1), '8');
  EXPECT_EQ(screen().cursorRow(), 5);
}

// Enter again and again moves the echo down to the lowest echo row the
// screen's user sets, and then no further; without one, to the last row,
// and the screen never scrolls.
TEST(Console, EnterAgainAndAgainNeverScrollsTheDrill) {
  for (const int lowest : {10, kRows}) {
    Session s(std::string(40, '\n') + "3\n");
    _setvideomode(1);
    if (lowest != kRows) setLowestEchoRow(lowest);
    p1(s.practice, 12, 10, '1', kCyan);
    _settextposition(3, 1);
    short value = 0;
    ASSERT_EQ(scanf("%d", &value), 1);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(charAt(12, 10), '1') << "lowest " << lowest;
    EXPECT_EQ(charAt(lowest, 1), '3') << "lowest " << lowest;
    EXPECT_EQ(screen().cursorRow(), lowest);
  }
}

TEST(Console, EchoStaysOnItsRow) {
  Session s(std::string(60, '4') + "\n");
  _setvideomode(1);
  _settextposition(3, 1);
  short value = 0;
  scanf("%d", &value);
  EXPECT_EQ(text(4), std::string(40, ' '));
}

TEST(Console, GetchLeavesPendingTextAlone) {
  Session s("11 7\nq");
  short value = 0;
  ASSERT_EQ(scanf("%d", &value), 1);
  EXPECT_EQ(getch(), 'q');
  ASSERT_EQ(scanf("%d", &value), 1);
  EXPECT_EQ(value, 7);
}

// A practice starts with nothing typed: what the last one left on its
// line is not read by the next.
TEST(Console, APracticeStartsWithNoTypeAhead) {
  short value = 0;
  {
    Session first("5 7\n");
    ASSERT_EQ(scanf("%d", &value), 1);
    EXPECT_EQ(value, 5);
  }
  Session second("9\n");
  ASSERT_EQ(scanf("%d", &value), 1);
  EXPECT_EQ(value, 9);
}

// The console is the process's one: a second practice while one runs
// is refused, and the first goes on undisturbed.
TEST(Console, TwoPracticesAtOnceAreRefused) {
  Session first("7\n");
  ScriptedKeys other("9\n");
  try {
    const PracticeSession second(other);
    ADD_FAILURE() << "a second practice started";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos)
        << e.what();
  }
  short value = 0;
  ASSERT_EQ(scanf("%d", &value), 1);
  EXPECT_EQ(value, 7);
}

TEST(Console, EndOfInputEndsAnyWait) {
  Session s("12");
  short value = 0;
  _setvideomode(1);
  EXPECT_THROW(scanf("%d", &value), InputClosed);
  EXPECT_THROW(getch(), InputClosed);
}

}  // namespace
}  // namespace kestrel::testing
