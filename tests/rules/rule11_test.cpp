// The drill for 11, run whole through a scripted keyboard and checked
// cell by cell. Its product for every short number and many long ones
// is checked with all the drills, in product_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/rules.h"
#include "support/script.h"

namespace kestrel::testing {
namespace {

const char* const kDigits = "10:1:3 15:2:3 20:3:3 25:4:3 30:5:3 35:6:3";

std::string withDigits(const std::string& marks) {
  // Merges "col:char:colour" lists, ordered by column.
  std::vector<std::pair<int, std::string>> cells;
  for (const std::string& list : {std::string(kDigits), marks}) {
    std::size_t at = 0;
    while (at < list.size()) {
      const std::size_t end = list.find(' ', at);
      const std::string cell = list.substr(at, end - at);
      cells.emplace_back(std::stoi(cell), cell);
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  std::sort(cells.begin(), cells.end());
  std::string out;
  for (const auto& [col, cell] : cells) out += (out.empty() ? "" : " ") + cell;
  return out;
}

TEST(Rule11, WorkedExampleWithPromptsStepByStep) {
  struct Step {
    const char* answer;
    std::string row12, row13;  // marks the learner sees before typing it
  };
  const std::vector<Step> steps = {
      {"6", withDigits("5:0:4 37:+:4 40:0:4"), ""},
      {"11", withDigits("5:0:4 32:+:4 40:0:4"), ""},
      {"10", withDigits("5:0:4 27:+:4 40:0:4"), "27:+:2 28:1:2"},
      {"8", withDigits("5:0:4 22:+:4 40:0:4"), "22:+:2 23:1:2"},
      {"5", withDigits("5:0:4 17:+:4 40:0:4"), ""},
      {"3", withDigits("5:0:4 12:+:4 40:0:4"), ""},
      {"1", withDigits("5:0:4 7:+:4 40:0:4"), ""},
  };
  std::vector<std::string> lines = {"123456\n"};
  for (const Step& step : steps)
    lines.push_back(std::string(step.answer) + "\n");
  lines.push_back("y");

  Session s;
  s.keys.typeEachWait(lines, [&](std::size_t i) {
    if (i == 0) {
      EXPECT_EQ(text(1), "number?(maximum of 6 digits)            ");
      EXPECT_EQ(text(2), " then press enter                       ");
      return;
    }
    if (i > steps.size()) return;
    const Step& step = steps[i - 1];
    EXPECT_EQ(visible(12), step.row12) << "before answer " << step.answer;
    EXPECT_EQ(visible(13), step.row13) << "before answer " << step.answer;
    EXPECT_EQ(screen().cursorRow(), 3);
    EXPECT_EQ(screen().cursorCol(), 1);
  });
  EXPECT_EQ(dosum11(s.practice, 1), 0);
  EXPECT_EQ(answerRow(), "1358016");
  EXPECT_EQ(visible(15), "5:1:1 10:3:1 15:5:1 20:8:1 25:0:1 30:1:1 35:6:1");
  EXPECT_EQ(visible(12), withDigits("5:0:4 40:0:4"));
  EXPECT_EQ(visible(13), "");
  EXPECT_EQ(text(1), "add the neighbour                       ");
  EXPECT_EQ(text(2), "well done, no mistakes                  ");
  EXPECT_EQ(text(3), "do you wish to continue (y/n)?          ");
  EXPECT_EQ(s.practice.esc, 0);
}

TEST(Rule11, TextsAfterWrongAndRightAnswers) {
  Session s;
  s.keys.typeEachWait({"7\n", "5\n", "7\n", "7\n", "n"}, [&](std::size_t i) {
    if (i == 2) {
      EXPECT_EQ(text(2), "wrong                                   ");
      EXPECT_EQ(text(3), "                                        ");
    }
    if (i == 3) {
      EXPECT_EQ(text(2), "correct                                 ");
    }
  });
  EXPECT_EQ(dosum11(s.practice, 1), 1);
  EXPECT_EQ(answerRow(), "77");
  EXPECT_EQ(text(2), "now try to do it without any mistakes   ");
  EXPECT_EQ(text(3), "do you wish to continue (y/n)?          ");
  EXPECT_EQ(s.practice.esc, 1);
}

// Drills typed in one go: the keys, what the answer row reads and the
// marks rows 12 and 13 keep at the end.
struct DrillCase {
  const char* name;
  int prompts;
  const char* keys;
  int mistake;
  const char* product;
  const char* row12;
  const char* row13;
};

void PrintTo(const DrillCase& c, std::ostream* os) { *os << c.name; }

class Rule11TypedInOneGo : public ::testing::TestWithParam<DrillCase> {};

TEST_P(Rule11TypedInOneGo, LeavesProductAndMarks) {
  const DrillCase& t = GetParam();
  Session s(t.keys);
  EXPECT_EQ(dosum11(s.practice, t.prompts), t.mistake);
  EXPECT_EQ(answerRow(), t.product);
  EXPECT_EQ(visible(12), t.row12);
  EXPECT_EQ(visible(13), t.row13);
  EXPECT_EQ(s.keys.keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rule11, Rule11TypedInOneGo,
    ::testing::Values(
        // 95: steps 5, 14, 10 and the "1" at column 1.
        DrillCase{"carryIntoTheLeadingOne", 1, "95\n5\n14\n10\ny", 0, "1045",
                  "5:0:4 10:9:3 15:5:3 20:0:4", ""},
        DrillCase{"allNines", 0, "999999\n9\n18\n19\n19\n19\n19\n10\ny", 0,
                  "10999989", "10:9:3 15:9:3 20:9:3 25:9:3 30:9:3 35:9:3", ""},
        // Enter first: the number 0, one step expecting 0.
        DrillCase{"enterBeforeAnyDigit", 1, "\n0\ny", 0, "0", "5:0:4 10:0:4",
                  ""},
        DrillCase{"leadingZeroKept", 1, "05\n5\n5\n0\ny", 0, "055",
                  "5:0:4 10:0:3 15:5:3 20:0:4", ""},
        // Letters, Backspace and cursor keys at the entry are ignored; so
        // is a seventh digit.
        DrillCase{"entryIgnoresOtherKeys", 0,
                  "a\b\x01"
                  "1234567\n6\n11\n10\n8\n5\n3\n1\ny",
                  0, "1358016", "10:1:3 15:2:3 20:3:3 25:4:3 30:5:3 35:6:3",
                  ""},
        // With prompts off a wrong answer paints the plus and the trailing
        // zero (first step); the zero stays, the plus goes.
        DrillCase{"wrongFirstStepPromptsOff", 0, "12\n3\n2\n3\n1\ny", 1, "132",
                  "10:1:3 15:2:3 20:0:4", ""},
        // A wrong last step paints the plus and the leading zero.
        DrillCase{"wrongLastStepPromptsOff", 0, "12\n2\n3\n9\n1\ny", 1, "132",
                  "5:0:4 10:1:3 15:2:3", ""},
        // Only the last digit of 11 is wrong.
        DrillCase{"lastDigitOnlyIsWrong", 0, "56\n6\n1\n11\n6\ny", 1, "616",
                  "10:5:3 15:6:3", ""},
        // A line of letters and "12 5" at one question: 12 is wrong, 5 is
        // taken without waiting.
        DrillCase{"lettersThenTwoNumbersOnALine", 1, "5\nabc\n12 5\n5\ny", 1,
                  "55", "5:0:4 10:5:3 15:0:4", ""},
        // 65538 is not taken as 2.
        DrillCase{"beyond16BitIsNotTheAnswer", 1, "2\n65538\n2\n2\ny", 1, "22",
                  "5:0:4 10:2:3 15:0:4", ""},
        DrillCase{"emptyLinesSkipped", 1, "3\n\n\n3\n3\ny", 0, "33",
                  "5:0:4 10:3:3 15:0:4", ""}),
    CaseName());

TEST(Rule11, WrongAnswerWithPromptsOffShowsTheCarryHint) {
  Session s;
  s.keys.typeEachWait({"56\n", "6\n", "11\n", "5\n", "6\n", "y"},
                      [&](std::size_t i) {
                        if (i == 4) {
                          // Last step after a wrong 5: plus, leading zero
                          // and the carry hint.
                          EXPECT_EQ(visible(12), "5:0:4 7:+:4 10:5:3 15:6:3");
                          EXPECT_EQ(visible(13), "7:+:2 8:1:2");
                        }
                      });
  EXPECT_EQ(dosum11(s.practice, 0), 1);
  EXPECT_EQ(answerRow(), "616");
  EXPECT_EQ(visible(12), "5:0:4 10:5:3 15:6:3");
  EXPECT_EQ(visible(13), "");
}

TEST(Rule11, WrongAnswerWithPromptsOnPaintsNothingMore) {
  Session s;
  s.keys.typeEachWait({"4\n", "9\n", "4\n", "4\n", "y"}, [&](std::size_t i) {
    if (i == 2) {
      EXPECT_EQ(visible(12), "5:0:4 10:4:3 12:+:4 15:0:4");
      EXPECT_EQ(text(2, 1, 5), "wrong");
    }
  });
  EXPECT_EQ(dosum11(s.practice, 1), 1);
}

}  // namespace
}  // namespace kestrel::testing
