// The drill for 3: four digits seven columns apart, rule texts on rows 1
// to 3, answers on row 4 and "wrong" and "correct" on row 5, and its
// marks with prompts on. Its marks after wrong answers and the refusal
// of 1 are checked with the other drills that take digits away from ten
// and nine, in rule9_test.cpp; its steps and products with all the
// drills, in product_test.cpp.
#include <gtest/gtest.h>

#include "support/drills.h"

namespace kestrel::testing {
namespace {

// Rows 1 to 3 during the first, a middle and the last step.
const RuleRows kRuleRows = {{
    {fullRow("takeaway from ten and times by two"), fullRow("add five if odd"),
     kBlank},
    {fullRow("takeaway from nine and times by two"),
     fullRow("add carry if any, add five if odd"),
     fullRow("add half neighbour, round down halves")},
    {fullRow("halve last number and takeaway two"), fullRow("add carry if any"),
     kBlank},
}};

// 1234 with prompts on: "2*(10-" and ")" around the last digit first,
// then "2*(9-", ")", "+" and ½ before the neighbour, "+5" under an odd
// digit, the carry hint after it ("+2" at the third step), and at the
// last step ½ before the first digit and "-2" after it.
TEST(Rule3, MarksAndTextsWithPromptsOn) {
  Session s;
  walkWithPromptsOn(
      s.keys, kThree, drillLines("1234", {12, 20, 17, 23, 0}),
      {
          {"12:1:3 19:2:3 26:3:3 27:2:4 28:*:4 29:(:4 30:1:4 31:0:4 32:-:4 "
           "33:4:3 34:):4",
           "", kFirstStep},
          {"12:1:3 19:2:3 21:2:4 22:*:4 23:(:4 24:9:4 25:-:4 26:3:3 27:):4 "
           "30:+:4 32:" +
               kHalf + ":4 33:4:3",
           "25:+:2 26:5:2 27:+:2 28:1:2", kMiddleStep},
          {"12:1:3 14:2:4 15:*:4 16:(:4 17:9:4 18:-:4 19:2:3 20:):4 23:+:4 "
           "25:" +
               kHalf + ":4 26:3:3 33:4:3",
           "20:+:2 21:2:2", kMiddleStep},
          {"7:2:4 8:*:4 9:(:4 10:9:4 11:-:4 12:1:3 13:):4 16:+:4 18:" + kHalf +
               ":4 19:2:3 26:3:3 33:4:3",
           "11:+:2 12:5:2 13:+:2 14:1:2", kMiddleStep},
          {"11:" + kHalf + ":4 12:1:3 13:-:4 14:2:4 19:2:3 26:3:3 33:4:3",
           "6:+:2 7:2:2", kLastStep},
      },
      kRuleRows);
  EXPECT_EQ(dosum3(s.practice, 1), 0);
  EXPECT_EQ(answerRow(), "3702");
  EXPECT_EQ(text(2), fullRow("well done, no mistakes"));
  EXPECT_EQ(text(3), fullRow("do you wish to continue (y/n)?"));
}

// A wrong answer blanks the first three cells of row 4 and prints
// "wrong" on row 5; the right one blanks four and prints "correct" over
// it. The empty number prints the last step's text over the first's and
// takes -2.
TEST(Rule3, WrongAndCorrectTexts) {
  Session s;
  s.keys.typeEachWait({"\n", "12345\n", "-2\n", "n"}, [&](std::size_t i) {
    if (i == 1) {
      for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(text(row), kRuleRows[kLastStep][row - 1]) << row;
      }
    }
    if (i == 2) {
      EXPECT_EQ(text(4, 1, 6), "   45 ");
      EXPECT_EQ(text(5), fullRow("wrong"));
      EXPECT_EQ(screen().cursorRow(), 4);
      EXPECT_EQ(screen().cursorCol(), 1);
    }
  });
  EXPECT_EQ(dosum3(s.practice, 0), 1);
  EXPECT_EQ(text(4, 1, 6), "    5 ");
  EXPECT_EQ(text(5), fullRow("correct"));
  EXPECT_EQ(text(2), fullRow("now try to do it without any mistakes"));
  EXPECT_EQ(s.practice.esc, 1);
}

}  // namespace
}  // namespace kestrel::testing
