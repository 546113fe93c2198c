// The drill for 9, and what the drills for 9, 8, 4 and 3 must all get
// right: the steps of their worked examples and edge cases, the product
// on the answer row for every short number and many long ones, and the
// refusal of the number 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "rules.h"
#include "script.h"

namespace kestrel::testing {
namespace {

// ---- The four drills ----------------------------------------------------

struct Rule {
  int mult;
  int (*dosum)(int);
  int maxDigits;
  int spacing;   // digit i stands at column spacing*i + 5
  int wrongRow;  // where "wrong" lands
};

const Rule kNine{9, dosum9, 6, 5, 4};
const Rule kEight{8, dosum8, 6, 5, 4};
const Rule kFour{4, dosum4, 6, 5, 4};
const Rule kThree{3, dosum3, 4, 7, 5};

// Rows 12 and 13 as they stand once every mark is gone: the digits
// taken, in cyan.
std::string digitsOnly(const Rule& rule, const std::string& typed) {
  std::string cells;
  const std::size_t k = std::min<std::size_t>(typed.size(), rule.maxDigits);
  for (std::size_t i = 0; i < k; ++i) {
    const int col = rule.spacing * static_cast<int>(i + 1) + 5;
    cells += (i > 0 ? " " : "") + std::to_string(col) + ":" + typed[i] + ":3";
  }
  return cells;
}

// A number typed, the answers its steps take from the first step on,
// and the answer row as visible() gives it.
struct StepsCase {
  const char* name;
  const Rule* rule;
  const char* number;
  std::vector<int> steps;
  const char* answerRow;
};

class TakeawaySteps : public ::testing::TestWithParam<StepsCase> {};

// Typed right first time, the answers end the drill without a mistake,
// with prompts on and off, and no mark is left on the digit row; with a
// number, none on the carry row either.
TEST_P(TakeawaySteps, TakenFirstTime) {
  const StepsCase& t = GetParam();
  for (int prompts : {1, 0}) {
    std::string keys = std::string(t.number) + "\n";
    for (int step : t.steps) keys += std::to_string(step) + "\n";
    Session s(keys + "y");
    EXPECT_EQ(t.rule->dosum(prompts), 0) << "prompts " << prompts;
    EXPECT_EQ(visible(15), t.answerRow) << "prompts " << prompts;
    EXPECT_EQ(s.keys.keysLeft(), 0u);
    EXPECT_EQ(visible(12), digitsOnly(*t.rule, t.number));
    if (*t.number != '\0') {
      EXPECT_EQ(visible(13), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TakeawaySteps,
    ::testing::Values(
        StepsCase{"x9WorkedExample",
                  &kNine,
                  "123456",
                  {4, 10, 11, 11, 11, 11, 1},
                  "5:1:1 10:1:1 15:1:1 20:1:1 25:1:1 30:0:1 35:4:1"},
        // The empty number takes -1 and writes nothing.
        StepsCase{"x9EnterFirst", &kNine, "", {-1}, ""},
        StepsCase{"x9SingleZero", &kNine, "0", {10, 0}, "10:0:1"},
        StepsCase{"x9SingleTwo", &kNine, "2", {8, 1}, "5:1:1 10:8:1"},
        StepsCase{"x9Ten", &kNine, "10", {10, 9, 0}, "10:9:1 15:0:1"},
        StepsCase{"x9AllNines",
                  &kNine,
                  "999999",
                  {1, 9, 9, 9, 9, 9, 8},
                  "5:8:1 10:9:1 15:9:1 20:9:1 25:9:1 30:9:1 35:1:1"},
        // Only the single 1 is refused.
        StepsCase{"x9ZeroOne", &kNine, "01", {9, 10, 0}, "10:0:1 15:9:1"},
        StepsCase{"x9Eleven", &kNine, "11", {9, 9, 0}, "10:9:1 15:9:1"},
        StepsCase{"x8WorkedExample",
                  &kEight,
                  "123456",
                  {8, 14, 16, 17, 18, 19, 0},
                  "10:9:1 15:8:1 20:7:1 25:6:1 30:4:1 35:8:1"},
        StepsCase{"x8CarryOfTwo",
                  &kEight,
                  "505",
                  {10, 24, 10, 4},
                  "5:4:1 10:0:1 15:4:1 20:0:1"},
        StepsCase{"x8EnterFirst", &kEight, "", {-2}, ""},
        StepsCase{"x8SingleZero", &kEight, "0", {20, 0}, "10:0:1"},
        StepsCase{"x8SingleTwo", &kEight, "2", {16, 1}, "5:1:1 10:6:1"},
        StepsCase{"x8Ten", &kEight, "10", {20, 18, 0}, "10:8:1 15:0:1"},
        StepsCase{"x8AllNines",
                  &kEight,
                  "999999",
                  {2, 9, 9, 9, 9, 9, 7},
                  "5:7:1 10:9:1 15:9:1 20:9:1 25:9:1 30:9:1 35:2:1"},
        StepsCase{"x4WorkedExample",
                  &kFour,
                  "123456",
                  {4, 12, 8, 13, 9, 14, 0},
                  "10:4:1 15:9:1 20:3:1 25:8:1 30:2:1 35:4:1"},
        StepsCase{"x4LeadingDigit",
                  &kFour,
                  "987654",
                  {6, 11, 6, 10, 5, 9, 3},
                  "5:3:1 10:9:1 15:5:1 20:0:1 25:6:1 30:1:1 35:6:1"},
        StepsCase{"x4EnterFirst", &kFour, "", {-1}, ""},
        StepsCase{"x4SingleNine", &kFour, "9", {6, 3}, "5:3:1 10:6:1"},
        StepsCase{"x4SingleTwo", &kFour, "2", {8, 0}, "10:8:1"},
        StepsCase{"x4SingleZero", &kFour, "0", {10, 0}, "10:0:1"},
        StepsCase{"x4LeadingZero", &kFour, "05", {10, 12, 0}, "10:2:1 15:0:1"},
        StepsCase{"x3WorkedExample",
                  &kThree,
                  "1234",
                  {12, 20, 17, 23, 0},
                  "12:3:1 19:7:1 26:0:1 33:2:1"},
        StepsCase{"x3LeadingDigit",
                  &kThree,
                  "4567",
                  {11, 10, 17, 13, 1},
                  "5:1:1 12:3:1 19:7:1 26:0:1 33:1:1"},
        // A fifth digit is ignored.
        StepsCase{"x3FifthDigit",
                  &kThree,
                  "12345",
                  {12, 20, 17, 23, 0},
                  "12:3:1 19:7:1 26:0:1 33:2:1"},
        StepsCase{"x3EnterFirst", &kThree, "", {-2}, ""},
        StepsCase{"x3SingleNine", &kThree, "9", {7, 2}, "5:2:1 12:7:1"},
        StepsCase{"x3SingleFive", &kThree, "5", {15, 1}, "5:1:1 12:5:1"},
        StepsCase{"x3SingleTwo", &kThree, "2", {16, 0}, "12:6:1"},
        StepsCase{"x3SingleZero", &kThree, "0", {20, 0}, "12:0:1"},
        StepsCase{"x3AllNines",
                  &kThree,
                  "9999",
                  {7, 9, 9, 9, 2},
                  "5:2:1 12:9:1 19:9:1 26:9:1 33:7:1"}),
    [](const auto& info) { return std::string(info.param.name); });

class TakeawayProduct : public ::testing::TestWithParam<const Rule*> {};

// Worked out by trying values at every question (down to -3), the drill
// leaves N times the number on the answer row: one digit for every
// position typed, leading zeros included, and a leading digit only when
// it is above 0; the empty number leaves the row empty.
TEST_P(TakeawayProduct, AnswerRowReadsTheProduct) {
  const Rule& rule = *GetParam();
  std::vector<std::string> numbers = {""};
  for (int i = 0; i <= 9; ++i) {
    if (i != 1) numbers.push_back(std::to_string(i));
  }
  for (int i = 0; i <= 99; ++i) {
    numbers.push_back((i < 10 ? "0" : "") + std::to_string(i));
  }
  std::mt19937 random(static_cast<unsigned>(rule.mult));
  for (int i = 0; i < 300; ++i) {
    std::string number(3 + random() % (rule.maxDigits - 2), '0');
    for (char& digit : number) digit = static_cast<char>('0' + random() % 10);
    numbers.push_back(number);
  }
  for (const std::string& number : numbers) {
    AnswerFinder finder(number, rule.wrongRow);
    resetState();
    attach(&finder);
    rule.dosum(1);
    std::string expected;
    if (!number.empty()) {
      expected = std::to_string(rule.mult * std::stol(number));
      if (expected.size() < number.size()) {
        expected.insert(0, number.size() - expected.size(), '0');
      }
    }
    EXPECT_EQ(answerRow(), expected) << rule.mult << " times " << number;
    EXPECT_EQ(finder.taken.size(), number.size() + 1) << number;
    EXPECT_TRUE(finder.closed);
    attach(nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, TakeawayProduct,
                         ::testing::Values(&kNine, &kEight, &kFour, &kThree),
                         [](const auto& info) {
                           return "x" + std::to_string(info.param->mult);
                         });

// The single number 1, with prompts on and off: the message over the
// digit row, whose cells keep their colours (the digit cyan, the
// up-front marks red and green), then a pause, `esc`, and no rule text,
// step or closing question.
struct RefusalCase {
  const char* name;
  const Rule* rule;
  int prompts;
  const char* row12;
  const char* row13;
};

class TakeawayRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TakeawayRefusal, EndsThePractice) {
  const RefusalCase& t = GetParam();
  // Only "1" and Enter are typed: a drill that went on to a question
  // would find the input closed.
  Session s("1\n");
  t.rule->dosum(t.prompts);
  EXPECT_EQ(text(12, 1, 32), "doesn't work for one times!!!!! ");
  EXPECT_EQ(visible(12), t.row12);
  EXPECT_EQ(visible(13), t.row13);
  EXPECT_GE(s.keys.paused, 1000);
  EXPECT_EQ(esc, 1);
  EXPECT_EQ(
      text(1, 1, 29),
      "number?(maximum of " + std::to_string(t.rule->maxDigits) + " digits) ");
  for (int row = 2; row <= 5; ++row) {
    EXPECT_EQ(text(row), std::string(40, ' ')) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TakeawayRefusal,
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
    [](const auto& info) { return std::string(info.param.name); });

// The marks of a step, shown by a wrong answer with prompts off or up
// front with prompts on, as they stand before the answer `at`, and the
// carry row once the drill is done.
struct MarksCase {
  const char* name;
  const Rule* rule;
  int prompts;
  std::vector<std::string> lines;
  std::size_t at;
  std::string row12;
  std::string row13;
  std::string row13AtEnd = "";
};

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
  EXPECT_EQ(t.rule->dosum(t.prompts), t.prompts == 0 ? 1 : 0);
  EXPECT_EQ(row12, t.row12);
  EXPECT_EQ(row13, t.row13);
  EXPECT_EQ(s.keys.keysLeft(), 0u);
  EXPECT_EQ(visible(12),
            digitsOnly(*t.rule, t.lines[0].substr(0, t.lines[0].size() - 1)));
  EXPECT_EQ(visible(13), t.row13AtEnd);
}

const std::string kHalf = "\xAB";  // the one-half sign, code 171

INSTANTIATE_TEST_SUITE_P(
    Rules, TakeawayMarks,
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
    [](const auto& info) { return std::string(info.param.name); });

// ---- The drill for 9 ----------------------------------------------------

const std::string kFirstText = "takeaway from ten                       ";
const std::string kMiddleText = "takeaway from nine and add the neighbour";
const std::string kLastText = "takeaway one from last number           ";
const std::string kCarryText = "add carry if any                        ";
const std::string kBlank(40, ' ');

// 123456 with prompts on: before each answer the rule text of the step's
// kind, the bracket around the digit, the plus before the neighbour and
// the carry hint under it; at the last step "-1" after the first digit.
TEST(Rule9, WorkedExampleWithPromptsOn) {
  struct Wait {
    const char* row12;
    const char* row13;
    const std::string& row1;
    const std::string& row2;
  };
  const Wait waits[] = {
      {"10:1:3 15:2:3 20:3:3 25:4:3 30:5:3 31:(:4 32:1:4 33:0:4 34:-:4 "
       "35:6:3 36:):4",
       "", kFirstText, kBlank},
      {"10:1:3 15:2:3 20:3:3 25:4:3 27:(:4 28:9:4 29:-:4 30:5:3 31:):4 "
       "32:+:4 35:6:3",
       "", kMiddleText, kCarryText},
      {"10:1:3 15:2:3 20:3:3 22:(:4 23:9:4 24:-:4 25:4:3 26:):4 27:+:4 "
       "30:5:3 35:6:3",
       "27:+:2 28:1:2", kMiddleText, kCarryText},
      {"10:1:3 15:2:3 17:(:4 18:9:4 19:-:4 20:3:3 21:):4 22:+:4 25:4:3 "
       "30:5:3 35:6:3",
       "22:+:2 23:1:2", kMiddleText, kCarryText},
      {"10:1:3 12:(:4 13:9:4 14:-:4 15:2:3 16:):4 17:+:4 20:3:3 25:4:3 "
       "30:5:3 35:6:3",
       "17:+:2 18:1:2", kMiddleText, kCarryText},
      {"7:(:4 8:9:4 9:-:4 10:1:3 11:):4 12:+:4 15:2:3 20:3:3 25:4:3 30:5:3 "
       "35:6:3",
       "12:+:2 13:1:2", kMiddleText, kCarryText},
      {"10:1:3 11:-:4 12:1:4 15:2:3 20:3:3 25:4:3 30:5:3 35:6:3", "7:+:2 8:1:2",
       kLastText, kCarryText},
  };
  Session s;
  s.keys.typeEachWait(
      {"123456\n", "4\n", "10\n", "11\n", "11\n", "11\n", "11\n", "1\n", "y"},
      [&](std::size_t i) {
        if (i == 0) {
          EXPECT_EQ(text(1), "number?(maximum of 6 digits)            ");
          EXPECT_EQ(text(2), kBlank);
        }
        if (i < 1 || i > 7) return;
        const Wait& wait = waits[i - 1];
        EXPECT_EQ(visible(12), wait.row12) << i;
        EXPECT_EQ(visible(13), wait.row13) << i;
        EXPECT_EQ(text(1), wait.row1) << i;
        EXPECT_EQ(text(2), wait.row2) << i;
        EXPECT_EQ(text(3), kBlank) << i;
        EXPECT_EQ(text(4), i == 1 ? kBlank : "correct" + kBlank.substr(7));
        EXPECT_EQ(screen().cursorRow(), 3);
        EXPECT_EQ(screen().cursorCol(), 1);
      });
  EXPECT_EQ(dosum9(1), 0);
  EXPECT_EQ(text(2), "well done, no mistakes                  ");
  EXPECT_EQ(text(3), "do you wish to continue (y/n)?          ");
}

// A wrong answer prints "wrong" on row 4 and blanks only the first three
// cells of row 3, so the tail of a long answer stays; the right answer
// then covers it with "correct". The empty number prints the last step's
// text over the first step's.
TEST(Rule9, WrongAndCorrectTexts) {
  Session s;
  s.keys.typeEachWait({"\n", "1234\n", "-1\n", "n"}, [&](std::size_t i) {
    if (i == 1) {
      EXPECT_EQ(text(1), kLastText);
      EXPECT_EQ(text(2), kCarryText);
    }
    if (i == 2) {
      EXPECT_EQ(text(3, 1, 5), "   4 ");
      EXPECT_EQ(text(4), "wrong" + kBlank.substr(5));
    }
  });
  EXPECT_EQ(dosum9(0), 1);
  EXPECT_EQ(text(2), "now try to do it without any mistakes   ");
  EXPECT_EQ(text(4), "correct" + kBlank.substr(7));
  EXPECT_EQ(esc, 1);
}

}  // namespace
}  // namespace kestrel::testing
