// What all nine drills leave on the answer row: the steps of their
// worked examples and edge cases taken first time, and N times the
// number for every short number and a few hundred long ones.
#include <gtest/gtest.h>

#include <random>

#include "support/drills.h"

namespace kestrel::testing {
namespace {

// A number typed, the answers its steps take from the first step on,
// and the answer row as visible() gives it.
struct StepsCase {
  const char* name;
  const RuleFacts* rule;
  const char* number;
  std::vector<int> steps;
  const char* answerRow;
};

void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.name; }

class Steps : public ::testing::TestWithParam<StepsCase> {};

// Typed right first time, the answers end the drill without a mistake,
// with prompts on and off. Nothing but the digits then stands on row 12
// (with prompts on the drills for 11, 12, 6, 7 and 5 keep their red
// zeros there), and nothing on row 13 (with prompts on the empty number
// of 4 and 3 keeps its add-five mark, checked with their marks).
TEST_P(Steps, TakenFirstTime) {
  const StepsCase& t = GetParam();
  const RuleFacts& rule = *t.rule;
  for (int prompts : {1, 0}) {
    Session s(keysOf(drillLines(t.number, t.steps)));
    EXPECT_EQ(rule.dosum(s.practice, prompts), 0) << "prompts " << prompts;
    EXPECT_EQ(visible(15), t.answerRow) << "prompts " << prompts;
    EXPECT_EQ(s.keys.keysLeft(), 0u) << "prompts " << prompts;
    if (prompts == 0 || !rule.zerosStay) {
      EXPECT_EQ(visible(12), digitsOnly(rule, t.number))
          << "prompts " << prompts;
    }
    if (prompts == 0 || *t.number != '\0') {
      EXPECT_EQ(visible(13), "") << "prompts " << prompts;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drills, Steps,
    ::testing::Values(
        StepsCase{"x12WorkedExample",
                  &kTwelve,
                  "123456",
                  {12, 17, 14, 11, 8, 4, 1},
                  "5:1:1 10:4:1 15:8:1 20:1:1 25:4:1 30:7:1 35:2:1"},
        // The "1" of the longer product at column 1.
        StepsCase{"x12CarriesOfTwo",
                  &kTwelve,
                  "999999",
                  {18, 28, 29, 29, 29, 29, 11},
                  "1:1:1 5:1:1 10:9:1 15:9:1 20:9:1 25:9:1 30:8:1 35:8:1"},
        StepsCase{"x12EnterFirst", &kTwelve, "", {0}, "5:0:1"},
        StepsCase{
            "x12SingleNine", &kTwelve, "9", {18, 10}, "1:1:1 5:0:1 10:8:1"},
        StepsCase{"x12LeadingZero",
                  &kTwelve,
                  "05",
                  {10, 6, 0},
                  "5:0:1 10:6:1 15:0:1"},
        StepsCase{"x12Ten", &kTwelve, "10", {0, 2, 1}, "5:1:1 10:2:1 15:0:1"},
        StepsCase{"x6WorkedExample",
                  &kSix,
                  "123456",
                  {6, 13, 7, 10, 4, 7, 0},
                  "10:7:1 15:4:1 20:0:1 25:7:1 30:3:1 35:6:1"},
        StepsCase{"x6AllNines",
                  &kSix,
                  "999999",
                  {14, 19, 19, 19, 19, 19, 5},
                  "5:5:1 10:9:1 15:9:1 20:9:1 25:9:1 30:9:1 35:4:1"},
        StepsCase{"x6EnterFirst", &kSix, "", {0}, ""},
        StepsCase{"x6SingleOne", &kSix, "1", {6, 0}, "10:6:1"},
        StepsCase{"x6Ten", &kSix, "10", {0, 6, 0}, "10:6:1 15:0:1"},
        StepsCase{"x6SingleSeven", &kSix, "7", {12, 4}, "5:4:1 10:2:1"},
        StepsCase{"x6HalfRoundedDown",
                  &kSix,
                  "27",
                  {12, 6, 1},
                  "5:1:1 10:6:1 15:2:1"},
        StepsCase{"x6LeadingZero", &kSix, "05", {10, 3, 0}, "10:3:1 15:0:1"},
        StepsCase{"x7WorkedExample",
                  &kSeven,
                  "123456",
                  {12, 19, 11, 14, 6, 8, 0},
                  "10:8:1 15:6:1 20:4:1 25:1:1 30:9:1 35:2:1"},
        StepsCase{"x7CarriesOfTwo",
                  &kSeven,
                  "999999",
                  {23, 29, 29, 29, 29, 29, 6},
                  "5:6:1 10:9:1 15:9:1 20:9:1 25:9:1 30:9:1 35:3:1"},
        StepsCase{"x7EnterFirst", &kSeven, "", {0}, ""},
        StepsCase{"x7SingleOne", &kSeven, "1", {7, 0}, "10:7:1"},
        StepsCase{"x7Ten", &kSeven, "10", {0, 7, 0}, "10:7:1 15:0:1"},
        StepsCase{"x7SingleNine", &kSeven, "9", {23, 6}, "5:6:1 10:3:1"},
        StepsCase{"x7SingleSeven", &kSeven, "7", {19, 4}, "5:4:1 10:9:1"},
        StepsCase{"x7LeadingZero", &kSeven, "05", {15, 3, 0}, "10:3:1 15:5:1"},
        StepsCase{"x5WorkedExample",
                  &kFive,
                  "123456",
                  {0, 8, 2, 7, 1, 6, 0},
                  "10:6:1 15:1:1 20:7:1 25:2:1 30:8:1 35:0:1"},
        StepsCase{"x5LeadingDigit",
                  &kFive,
                  "975",
                  {5, 7, 8, 4},
                  "5:4:1 10:8:1 15:7:1 20:5:1"},
        StepsCase{"x5AllNines",
                  &kFive,
                  "999999",
                  {5, 9, 9, 9, 9, 9, 4},
                  "5:4:1 10:9:1 15:9:1 20:9:1 25:9:1 30:9:1 35:5:1"},
        StepsCase{"x5EnterFirst", &kFive, "", {0}, ""},
        StepsCase{"x5SingleSeven", &kFive, "7", {5, 3}, "5:3:1 10:5:1"},
        StepsCase{"x5SingleOne", &kFive, "1", {5, 0}, "10:5:1"},
        StepsCase{"x5LeadingZero", &kFive, "05", {5, 2, 0}, "10:2:1 15:5:1"},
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
    CaseName());

// Every drill of the rule table.
class Product : public EachRule {};

// Worked out by trying values at every question (down to -3), one
// question for each position, the drill leaves N times the number on
// the answer row: one digit for every position typed, leading zeros
// included; for position 0 a 0 only in the drills for 11 and 12, which
// put the "1" of a longer product at column 1. The others show the
// leading digit only when it is above 0, and nothing for the empty
// number. The drills that refuse the single 1 are not given it.
TEST_P(Product, AnswerRowReadsTheProduct) {
  const RuleFacts& rule = facts();
  std::vector<std::string> numbers = {""};
  for (int i = 0; i <= 9; ++i) {
    if (i != 1 || !rule.refusesOne) numbers.push_back(std::to_string(i));
  }
  for (int i = 0; i <= 99; ++i) {
    numbers.push_back(std::string(i < 10 ? "0" : "") + std::to_string(i));
  }
  std::mt19937 random(static_cast<unsigned>(rule.mult));
  for (int i = 0; i < 300; ++i) {
    std::string number(3 + random() % (rule.maxDigits - 2), '0');
    for (char& digit : number) digit = static_cast<char>('0' + random() % 10);
    numbers.push_back(number);
  }
  for (const std::string& number : numbers) {
    AnswerFinder finder(number, rule.wrongRow);
    PracticeSession session(finder);
    rule.dosum(session.practice, 1);
    const long value = number.empty() ? 0 : std::stol(number);
    const long product = rule.mult * value;
    std::string expected = product == 0 ? "" : std::to_string(product);
    const std::size_t width = number.size() + (rule.zeroAtLast ? 1 : 0);
    if (expected.size() < width) {
      expected.insert(0, width - expected.size(), '0');
    }
    EXPECT_EQ(answerRow(), expected) << rule.mult << " times " << number;
    EXPECT_EQ(finder.taken.size(), number.size() + 1) << "number " << number;
    EXPECT_TRUE(finder.closed) << "number " << number;
  }
}

INSTANTIATE_TEST_SUITE_P(Drills, Product, ::testing::ValuesIn(kRules),
                         RuleName());

}  // namespace
}  // namespace kestrel::testing
