// The words for a screen reader: rows as they read, what was written
// since a wait, and plain text.
#include "terminal/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "console/text.h"

namespace kestrel::testing {
namespace {

// Paints `text` from (row, col) in one colour, as the drills' p1 does.
void paint(Screen& screen, int row, int col, std::string_view text,
           int colour) {
  screen.setPosition(row, col);
  screen.setColour(colour);
  screen.outText(text);
}

// 123456 on the digit row with the marks of the second step of the rule
// for 11: the leading and trailing red zeros, the red plus between 5 and
// 6, a hidden plus after 6; the green carry under it, the first result
// digit.
Screen secondStep() {
  Screen screen;
  screen.print("add the neighbour");
  paint(screen, 2, 1, "correct", kLightGrey);
  paint(screen, 12, 5, "0", kRed);
  for (int i = 1; i <= 6; ++i) {
    paint(screen, 12, 5 * i + 5, std::string(1, static_cast<char>('0' + i)),
          kCyan);
  }
  paint(screen, 12, 32, "+", kRed);
  paint(screen, 12, 37, "+", kHidden);
  paint(screen, 12, 40, "0", kRed);
  paint(screen, 13, 32, "+1", kGreen);
  paint(screen, 15, 35, "6", kBlue);
  return screen;
}

TEST(Reader, RowsReadAsTextOrSignBySignFromTheLeft) {
  const Screen screen = secondStep();
  EXPECT_EQ(readRow(screen, 1), "add the neighbour");
  EXPECT_EQ(readRow(screen, 12), "Number: 0 1 2 3 4 5 plus 6 0");
  EXPECT_EQ(readRow(screen, 13), "Carry: plus 1");
  EXPECT_EQ(readRow(screen, 15), "Result: 6");
  EXPECT_EQ(readRow(screen, 14), "");
  EXPECT_EQ(readScreen(screen),
            "add the neighbour\ncorrect\nNumber: 0 1 2 3 4 5 plus 6 0\n"
            "Carry: plus 1\nResult: 6");
}

// In another language the rows' names and the signs' words are the
// catalogue's; what it lacks stays English.
TEST(Reader, NamesAndSignsInTheLanguageOfTheCatalogue) {
  Catalogue german;
  german.add("Number", "Zahl");
  german.add("Carry", "Übertrag");
  german.add("plus", "plus eins");
  useCatalogue(&german);
  const Screen screen = secondStep();
  const std::string number = readRow(screen, 12);
  const std::string carry = readRow(screen, 13);
  const std::string result = readRow(screen, 15);
  useCatalogue(nullptr);
  EXPECT_EQ(number, "Zahl: 0 1 2 3 4 5 plus eins 6 0");
  EXPECT_EQ(carry, "Übertrag: plus eins 1");
  EXPECT_EQ(result, "Result: 6");
  EXPECT_EQ(readRow(screen, 12), "Number: 0 1 2 3 4 5 plus 6 0");
}

struct MarkCase {
  const char* name;
  std::string_view before;  // red, right before the cyan digit 4
  std::string_view after;   // red, right after it
  const char* reading;
};

class ReaderMarks : public ::testing::TestWithParam<MarkCase> {};

// Digits side by side make one number, every other sign is a word, and
// a change of colour parts two signs that stand side by side.
TEST_P(ReaderMarks, ReadAsTheyStand) {
  const MarkCase& c = GetParam();
  Screen screen;
  paint(screen, 12, 10, "4", kCyan);
  paint(screen, 12, 10 - static_cast<int>(c.before.size()), c.before, kRed);
  paint(screen, 12, 11, c.after, kRed);
  EXPECT_EQ(readRow(screen, 12), c.reading);
}

const std::string kHalf = "\u00bd";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderMarks,
    ::testing::Values(MarkCase{"tenMinus", "(10-", ")",
                               "Number: open bracket 10 minus 4 close bracket"},
                      MarkCase{"lessOne", "", "-1", "Number: 4 minus 1"},
                      MarkCase{"timesTwo", "2*", "", "Number: 2 times 4"},
                      MarkCase{"redDigitBesideTheNumber", "", "2",
                               "Number: 4 2"},
                      MarkCase{"half", kHalf, "", "Number: half 4"}),
    [](const ::testing::TestParamInfo<MarkCase>& test) {
      return std::string(test.param.name);
    });

struct RowCase {
  const char* name;
  // Runs painted on the row: column, text, colour.
  std::vector<std::tuple<int, std::string, int>> runs;
  int row;
  const char* reading;
};

class ReaderRows : public ::testing::TestWithParam<RowCase> {};

// A mark with its digit stands apart from the number after it; the
// carry row names the add-five mark by what it means, never as a carry,
// beside a carry hint or on its own.
TEST_P(ReaderRows, MarksReadByWhatTheyMean) {
  const RowCase& c = GetParam();
  Screen screen;
  for (const auto& [col, text, colour] : c.runs)
    paint(screen, c.row, col, text, colour);
  EXPECT_EQ(readRow(screen, c.row), c.reading);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderRows,
    ::testing::Values(
        RowCase{"lessOneThenTheNext",
                {{10, "4", kCyan}, {11, "-1", kRed}, {15, "7", kCyan}},
                12,
                "Number: 4 minus 1, then 7"},
        RowCase{"halfThenTheTrailingZero",
                {{10, "5", kCyan},
                 {12, "+", kRed},
                 {14, kHalf + "7", kRed},
                 {15, "7", kCyan},
                 {20, "0", kRed}},
                12,
                "Number: 5 plus half 7, then 0"},
        // A sign before the number after it: one expression.
        RowCase{"plusTheNeighbour",
                {{5, "0", kRed},
                 {10, "2", kCyan},
                 {12, "+", kRed},
                 {15, "5", kCyan}},
                12,
                "Number: 0 2 plus 5"},
        RowCase{"addFiveAlone", {{10, "+5", kGreen}}, 13, "Add five"},
        RowCase{"addFiveAndACarry",
                {{10, "+5", kGreen}, {12, "+1", kGreen}},
                13,
                "Add five, Carry: plus 1"},
        RowCase{"carryAlone", {{12, "+2", kGreen}}, 13, "Carry: plus 2"}),
    [](const ::testing::TestParamInfo<RowCase>& test) {
      return std::string(test.param.name);
    });

TEST(Reader, PrintedTextOverTheDrillsCellsReadsAsText) {
  Screen screen;
  paint(screen, 12, 10, "1", kCyan);
  screen.setPosition(12, 1);
  screen.print("doesn't work for one times!!!!!");
  EXPECT_EQ(readRow(screen, 12), "doesn't work for one times!!!!!");
}

// A text row reads only what shows: a text or sign painted in black
// beside it is not heard.
TEST(Reader, HiddenCellsOfATextRowAreNotRead) {
  Screen screen;
  screen.print("correct");
  paint(screen, 1, 12, "wrong", kHidden);
  EXPECT_EQ(readRow(screen, 1), "correct");
}

// Letters beyond ASCII are heard as the page shows them, in UTF-8.
TEST(Reader, LettersBeyondAsciiReadInUtf8) {
  Screen screen;
  screen.setPosition(1, 1);
  screen.print(U"Z\u00e4hle die Stellen: \u0142 \u0457");
  EXPECT_EQ(readRow(screen, 1), "Z\u00e4hle die Stellen: \u0142 \u0457");
  screen.setPosition(12, 9);
  screen.setColour(kRed);
  screen.outText(U"\u00bd");
  EXPECT_EQ(readRow(screen, 12), "Number: half");
}

TEST(Reader, WrittenSinceAWait) {
  Screen screen = secondStep();
  const unsigned long wait = screen.writes();
  EXPECT_EQ(readWritten(screen, wait), "");

  // The same text written again is heard again; rows not written are
  // not.
  paint(screen, 2, 1, "correct", kLightGrey);
  EXPECT_EQ(readWritten(screen, wait), "correct");

  // A drill row written: all of them, so the step is heard whole.
  const unsigned long next = screen.writes();
  paint(screen, 15, 30, "1", kBlue);
  EXPECT_EQ(readWritten(screen, next),
            "Number: 0 1 2 3 4 5 plus 6 0\nCarry: plus 1\nResult: 1 6");

  // A cleared screen is all written; its blanks say nothing.
  screen.clear();
  screen.print("number?(maximum of 6 digits)");
  EXPECT_EQ(readWritten(screen, next), "number?(maximum of 6 digits)");
}

// After an answer the reply is followed by the drill's rows, none of
// them written: the marks that stood before it are heard again.
TEST(Reader, AnAnswerIsHeardWithTheStepAsItStands) {
  Screen screen = secondStep();
  const unsigned long wait = screen.writes();
  paint(screen, 2, 1, "wrong  ", kLightGrey);
  EXPECT_EQ(readWritten(screen, wait, true),
            "wrong\nNumber: 0 1 2 3 4 5 plus 6 0\nCarry: plus 1\nResult: 6");
  EXPECT_EQ(readWritten(screen, wait), "wrong");
}

TEST(Reader, PlainTextWithItsBlanksFolded) {
  EXPECT_EQ(readPlain("in a certain order which is: \n"
                      "                  11,12,6,7,5,9,8,4,3\n\n  \n"
                      "Press any key\tto continue\n"),
            "in a certain order which is:\n11,12,6,7,5,9,8,4,3\n"
            "Press any key to continue");
  EXPECT_EQ(readPlain(""), "");
}

}  // namespace
}  // namespace kestrel::testing
