// The drill for 9, and what the drills for 9, 8, 4 and 3 must all get
// right: the refusal of the number 1 and the marks of their steps. Their
// steps and the product on the answer row are checked with all the
// drills, in product_test.cpp.
#include <gtest/gtest.h>

#include "support/drills.h"

namespace kestrel::testing {
namespace {

// ---- The four drills ----------------------------------------------------

// The single number 1, with prompts on and off: the message over the
// digit row, whose cells keep their colours (the digit cyan, the
// up-front marks red and green), then a pause, `esc`, and no rule text,
// step or closing question.
struct RefusalCase {
  const char* name;
  const RuleFacts* rule;
  int prompts;
  const char* row12;
  const char* row13;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class TakeawayRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TakeawayRefusal, EndsThePractice) {
  const RefusalCase& t = GetParam();
  // Only "1" and Enter are typed: a drill that went on to a question
  // would find the input closed.
  Session s("1\n");
  t.rule->dosum(s.practice, t.prompts);
  EXPECT_EQ(text(12, 1, 32), "doesn't work for one times!!!!! ");
  EXPECT_EQ(visible(12), t.row12);
  EXPECT_EQ(visible(13), t.row13);
  EXPECT_GE(s.keys.paused, 1000);
  EXPECT_EQ(s.practice.esc, 1);
  EXPECT_EQ(
      text(1, 1, 29),
      "number?(maximum of " + std::to_string(t.rule->maxDigits) + " digits) ");
  for (int row = 2; row <= 5; ++row) {
    EXPECT_EQ(text(row), std::string(40, ' ')) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    TakeawayRules, TakeawayRefusal,
    ::testing::Values(RefusalCase{"x9PromptsOn", &kNine, 1,
                                  "6:':4 7:t:4 9:w:4 10:o:3 11:r:4", ""},
                      RefusalCase{"x9PromptsOff", &kNine, 0, "10:o:3", ""},
                      RefusalCase{"x8PromptsOn", &kEight, 1,
                                  "6:':4 7:t:4 9:w:4 10:o:3 11:r:4 12:k:4", ""},
                      RefusalCase{"x8PromptsOff", &kEight, 0, "10:o:3", ""},
                      // The add-five mark of the odd 1 stays.
                      RefusalCase{"x4PromptsOn", &kFour, 1,
                                  "6:':4 7:t:4 9:w:4 10:o:3 11:r:4",
                                  "10:+:2 11:5:2"},
                      RefusalCase{"x4PromptsOff", &kFour, 0, "10:o:3", ""},
                      RefusalCase{"x3PromptsOn", &kThree, 1,
                                  "6:':4 7:t:4 9:w:4 10:o:4 11:r:4 12:k:3",
                                  "11:+:2 12:5:2"},
                      RefusalCase{"x3PromptsOff", &kThree, 0, "12:k:3", ""}),
    CaseName());

// The marks of a step, shown by a wrong answer with prompts off or up
// front with prompts on, as they stand before the answer `at`, and the
// carry row once the drill is done.
struct MarksCase {
  const char* name;
  const RuleFacts* rule;
  int prompts;
  std::vector<std::string> lines;
  std::size_t at;
  std::string row12;
  std::string row13;
  std::string row13AtEnd = "";
};

void PrintTo(const MarksCase& c, std::ostream* os) { *os << c.name; }

class TakeawayMarks : public ::testing::TestWithParam<MarksCase> {};

TEST_P(TakeawayMarks, StandBeforeTheAnswer) {
  const MarksCase& t = GetParam();
  Session s;
  std::string row12 = "not reached", row13;
  s.keys.typeEachWait(t.lines, [&](std::size_t i) {
    if (i != t.at) return;
    row12 = visible(12);
    row13 = visible(13);
  });
  EXPECT_EQ(t.rule->dosum(s.practice, t.prompts), t.prompts == 0 ? 1 : 0);
  EXPECT_EQ(row12, t.row12);
  EXPECT_EQ(row13, t.row13);
  EXPECT_EQ(s.keys.keysLeft(), 0u);
  EXPECT_EQ(visible(12),
            digitsOnly(*t.rule, t.lines[0].substr(0, t.lines[0].size() - 1)));
  EXPECT_EQ(visible(13), t.row13AtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    TakeawayRules, TakeawayMarks,
    ::testing::Values(
        // The first step of 12: the ten-minus bracket around the 2.
        MarksCase{"x9WrongFirstStep",
                  &kNine,
                  0,
                  {"12\n", "5\n", "8\n", "10\n", "1\n", "y"},
                  2,
                  "10:1:3 11:(:4 12:1:4 13:0:4 14:-:4 15:2:3 16:):4",
                  ""},
        // A middle step of 10 with a carry in: the plus, the nine-minus
        // bracket and the carry hint.
        MarksCase{"x9WrongMiddleStep",
                  &kNine,
                  0,
                  {"10\n", "10\n", "4\n", "9\n", "0\n", "y"},
                  3,
                  "7:(:4 8:9:4 9:-:4 10:1:3 11:):4 12:+:4 15:0:3",
                  "12:+:2 13:1:2"},
        // The last step of 12: the carry hint and "-1".
        MarksCase{"x9WrongLastStep",
                  &kNine,
                  0,
                  {"12\n", "8\n", "10\n", "7\n", "1\n", "y"},
                  4,
                  "10:1:3 11:-:4 12:1:4 15:2:3",
                  "7:+:2 8:1:2"},
        // The empty number: the bracket clamped to the first columns, and
        // "-1" where the first digit would be.
        MarksCase{"x9EnterFirst",
                  &kNine,
                  1,
                  {"\n", "-1\n", "y"},
                  1,
                  "1:(:4 2:1:4 3:0:4 4:-:4 6:):4 11:-:4 12:1:4",
                  ""},
        // The first step of 12 shows the bracket and "*2" in the seven
        // cells they take up front.
        MarksCase{"x8WrongFirstStep",
                  &kEight,
                  0,
                  {"12\n", "6\n", "16\n", "19\n", "0\n", "y"},
                  2,
                  "10:1:3 11:(:4 12:1:4 13:0:4 14:-:4 15:2:3 16:):4 17:*:4 "
                  "18:2:4",
                  ""},
        // 505: the middle step that a carry of 2 comes into.
        MarksCase{"x8WrongMiddleStepCarryOfTwo",
                  &kEight,
                  0,
                  {"505\n", "10\n", "24\n", "0\n", "10\n", "4\n", "y"},
                  4,
                  "7:(:4 8:9:4 9:-:4 10:5:3 11:):4 12:*:4 13:2:4 14:+:4 "
                  "15:0:3 20:5:3",
                  "12:+:2 13:2:2"},
        MarksCase{"x8WrongLastStep",
                  &kEight,
                  0,
                  {"505\n", "10\n", "24\n", "10\n", "6\n", "4\n", "y"},
                  5,
                  "10:5:3 11:-:4 12:2:4 15:0:3 20:5:3",
                  "7:+:2 8:1:2"},
        MarksCase{"x8EnterFirst",
                  &kEight,
                  1,
                  {"\n", "-2\n", "y"},
                  1,
                  "1:(:4 2:1:4 3:0:4 4:-:4 6:):4 7:*:4 8:2:4 11:-:4 12:2:4",
                  ""},
        // The odd 5 alone: typing only the last digit of 10 is wrong and
        // shows the bracket and the add-five mark.
        MarksCase{"x4WrongFirstStepOdd",
                  &kFour,
                  0,
                  {"5\n", "0\n", "10\n", "2\n", "y"},
                  2,
                  "6:(:4 7:1:4 8:0:4 9:-:4 10:5:3 11:):4",
                  "10:+:2 11:5:2"},
        // The 1 of 15: plus, bracket, half mark, the add-five mark and the
        // carry hint after it.
        MarksCase{
            "x4WrongMiddleStep",
            &kFour,
            0,
            {"15\n", "10\n", "6\n", "16\n", "0\n", "y"},
            3,
            "7:(:4 8:9:4 9:-:4 10:1:3 11:):4 12:+:4 13:" + kHalf + ":4 15:5:3",
            "10:+:2 11:5:2 12:+:2 13:1:2"},
        MarksCase{"x4WrongLastStep",
                  &kFour,
                  0,
                  {"15\n", "10\n", "16\n", "1\n", "0\n", "y"},
                  4,
                  "9:" + kHalf + ":4 10:1:3 11:-:4 12:1:4 15:5:3",
                  "7:+:2 8:1:2"},
        // The empty number: -1 in the sentinel counts as odd, and its
        // add-five mark stays after the drill.
        MarksCase{
            "x4EnterFirst",
            &kFour,
            1,
            {"\n", "-1\n", "y"},
            1,
            "1:(:4 2:1:4 3:0:4 4:-:4 6:):4 9:" + kHalf + ":4 11:-:4 12:1:4",
            "5:+:2 6:5:2",
            "5:+:2 6:5:2"},
        MarksCase{"x3WrongFirstStepOdd",
                  &kThree,
                  0,
                  {"3\n", "9\n", "19\n", "0\n", "y"},
                  2,
                  "6:2:4 7:*:4 8:(:4 9:1:4 10:0:4 11:-:4 12:3:3 13:):4",
                  "11:+:2 12:5:2"},
        // The 2 of 1234, a carry of 2 coming in.
        MarksCase{"x3WrongMiddleStepCarryOfTwo",
                  &kThree,
                  0,
                  {"1234\n", "12\n", "20\n", "7\n", "17\n", "23\n", "0\n", "y"},
                  4,
                  "12:1:3 14:2:4 15:*:4 16:(:4 17:9:4 18:-:4 19:2:3 20:):4 "
                  "23:+:4 25:" +
                      kHalf + ":4 26:3:3 33:4:3",
                  "20:+:2 21:2:2"},
        // The 1 of 1234 takes 23, not its last digit.
        MarksCase{"x3WrongMiddleStepOdd",
                  &kThree,
                  0,
                  {"1234\n", "12\n", "20\n", "17\n", "3\n", "23\n", "0\n", "y"},
                  5,
                  "7:2:4 8:*:4 9:(:4 10:9:4 11:-:4 12:1:3 13:):4 16:+:4 18:" +
                      kHalf + ":4 19:2:3 26:3:3 33:4:3",
                  "11:+:2 12:5:2 13:+:2 14:1:2"},
        MarksCase{"x3WrongLastStep",
                  &kThree,
                  0,
                  {"3\n", "19\n", "2\n", "0\n", "y"},
                  3,
                  "11:" + kHalf + ":4 12:3:3 13:-:4 14:2:4",
                  "6:+:2 7:1:2"},
        MarksCase{
            "x3EnterFirst",
            &kThree,
            1,
            {"\n", "-2\n", "y"},
            1,
            "1:(:4 2:1:4 3:0:4 4:-:4 6:):4 11:" + kHalf + ":4 13:-:4 14:2:4",
            "4:+:2 5:5:2",
            "4:+:2 5:5:2"}),
    CaseName());

// ---- The drill for 9 ----------------------------------------------------

// Rows 1 and 2 during the first, a middle and the last step.
const RuleRows kRuleRows = {{
    {fullRow("takeaway from ten"), kBlank},
    {"takeaway from nine and add the neighbour", fullRow("add carry if any")},
    {fullRow("takeaway one from last number"), fullRow("add carry if any")},
}};

// 123456 with prompts on: before each answer the rule text of the step's
// kind, the bracket around the digit, the plus before the neighbour and
// the carry hint under it; at the last step "-1" after the first digit.
TEST(Rule9, WorkedExampleWithPromptsOn) {
  Session s;
  walkWithPromptsOn(
      s.keys, kNine, drillLines("123456", {4, 10, 11, 11, 11, 11, 1}),
      {
          {"10:1:3 15:2:3 20:3:3 25:4:3 30:5:3 31:(:4 32:1:4 33:0:4 34:-:4 "
           "35:6:3 36:):4",
           "", kFirstStep},
          {"10:1:3 15:2:3 20:3:3 25:4:3 27:(:4 28:9:4 29:-:4 30:5:3 31:):4 "
           "32:+:4 35:6:3",
           "", kMiddleStep},
          {"10:1:3 15:2:3 20:3:3 22:(:4 23:9:4 24:-:4 25:4:3 26:):4 27:+:4 "
           "30:5:3 35:6:3",
           "27:+:2 28:1:2", kMiddleStep},
          {"10:1:3 15:2:3 17:(:4 18:9:4 19:-:4 20:3:3 21:):4 22:+:4 25:4:3 "
           "30:5:3 35:6:3",
           "22:+:2 23:1:2", kMiddleStep},
          {"10:1:3 12:(:4 13:9:4 14:-:4 15:2:3 16:):4 17:+:4 20:3:3 25:4:3 "
           "30:5:3 35:6:3",
           "17:+:2 18:1:2", kMiddleStep},
          {"7:(:4 8:9:4 9:-:4 10:1:3 11:):4 12:+:4 15:2:3 20:3:3 25:4:3 "
           "30:5:3 35:6:3",
           "12:+:2 13:1:2", kMiddleStep},
          {"10:1:3 11:-:4 12:1:4 15:2:3 20:3:3 25:4:3 30:5:3 35:6:3",
           "7:+:2 8:1:2", kLastStep},
      },
      kRuleRows);
  EXPECT_EQ(dosum9(s.practice, 1), 0);
  EXPECT_EQ(text(2), fullRow("well done, no mistakes"));
  EXPECT_EQ(text(3), fullRow("do you wish to continue (y/n)?"));
}

// A wrong answer prints "wrong" on row 4 and blanks only the first three
// cells of row 3, so the tail of a long answer stays; the right answer
// then covers it with "correct". The empty number prints the last step's
// text over the first step's.
TEST(Rule9, WrongAndCorrectTexts) {
  Session s;
  s.keys.typeEachWait({"\n", "1234\n", "-1\n", "n"}, [&](std::size_t i) {
    if (i == 1) {
      EXPECT_EQ(text(1), kRuleRows[kLastStep][0]);
      EXPECT_EQ(text(2), kRuleRows[kLastStep][1]);
    }
    if (i == 2) {
      EXPECT_EQ(text(3, 1, 5), "   4 ");
      EXPECT_EQ(text(4), fullRow("wrong"));
    }
  });
  EXPECT_EQ(dosum9(s.practice, 0), 1);
  EXPECT_EQ(text(2), fullRow("now try to do it without any mistakes"));
  EXPECT_EQ(text(4), fullRow("correct"));
  EXPECT_EQ(s.practice.esc, 1);
}

}  // namespace
}  // namespace kestrel::testing
