// The drill for 4: its rule texts and its marks with prompts on. Its
// marks after wrong answers and the refusal of 1 are checked with the
// other drills that take digits away from ten and nine, in
// rule9_test.cpp; its steps and products with all the drills, in
// product_test.cpp.
#include <gtest/gtest.h>

#include "support/drills.h"

namespace kestrel::testing {
namespace {

// Rows 1 and 2 during the first, a middle and the last step.
const RuleRows kRuleRows = {{
    {fullRow("takeaway from ten, add five if odd"), kBlank},
    {fullRow("takeaway from nine, add half neighbour"),
     fullRow("add carry if any, add five if odd")},
    {fullRow("halve last number and takeaway one"),
     fullRow("add carry if any")},
}};

// 123456 with prompts on: before each answer the bracket around the
// digit, "+" and ½ before the neighbour, "+5" under an odd digit through
// its own step, the carry hint after it, and at the last step ½ before
// the first digit and "-1" after it.
TEST(Rule4, MarksAndTextsWithPromptsOn) {
  Session s;
  walkWithPromptsOn(
      s.keys, kFour, drillLines("123456", {4, 12, 8, 13, 9, 14, 0}),
      {
          {"10:1:3 15:2:3 20:3:3 25:4:3 30:5:3 31:(:4 32:1:4 33:0:4 34:-:4 "
           "35:6:3 36:):4",
           "", kFirstStep},
          {"10:1:3 15:2:3 20:3:3 25:4:3 27:(:4 28:9:4 29:-:4 30:5:3 31:):4 "
           "32:+:4 33:" +
               kHalf + ":4 35:6:3",
           "30:+:2 31:5:2", kMiddleStep},
          {"10:1:3 15:2:3 20:3:3 22:(:4 23:9:4 24:-:4 25:4:3 26:):4 27:+:4 "
           "28:" +
               kHalf + ":4 30:5:3 35:6:3",
           "27:+:2 28:1:2", kMiddleStep},
          {"10:1:3 15:2:3 17:(:4 18:9:4 19:-:4 20:3:3 21:):4 22:+:4 23:" +
               kHalf + ":4 25:4:3 30:5:3 35:6:3",
           "20:+:2 21:5:2", kMiddleStep},
          {"10:1:3 12:(:4 13:9:4 14:-:4 15:2:3 16:):4 17:+:4 18:" + kHalf +
               ":4 20:3:3 25:4:3 30:5:3 35:6:3",
           "17:+:2 18:1:2", kMiddleStep},
          {"7:(:4 8:9:4 9:-:4 10:1:3 11:):4 12:+:4 13:" + kHalf +
               ":4 15:2:3 20:3:3 25:4:3 30:5:3 35:6:3",
           "10:+:2 11:5:2", kMiddleStep},
          {"9:" + kHalf +
               ":4 10:1:3 11:-:4 12:1:4 15:2:3 20:3:3 25:4:3 30:5:3 35:6:3",
           "7:+:2 8:1:2", kLastStep},
      },
      kRuleRows);
  EXPECT_EQ(dosum4(s.practice, 1), 0);
  EXPECT_EQ(answerRow(), "493824");
  EXPECT_EQ(static_cast<unsigned char>(charAt(12, 13)), 171);
}

}  // namespace
}  // namespace kestrel::testing
