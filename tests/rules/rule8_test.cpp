// The drill for 8: its rule texts on rows 1 to 3 and its marks with
// prompts on. Its marks after wrong answers and the refusal of 1 are
// checked with the other drills that take digits away from ten and
// nine, in rule9_test.cpp; its steps and products with all the drills,
// in product_test.cpp.
#include <gtest/gtest.h>

#include "support/drills.h"

namespace kestrel::testing {
namespace {

// Rows 1 to 3 during the first, a middle and the last step.
const RuleRows kRuleRows = {{
    {fullRow("takeaway from ten and times by two"), kBlank, kBlank},
    {fullRow("takeaway from nine and times by two"),
     fullRow("add the neighbour and add carry if any"), kBlank},
    {fullRow("takeaway two from last number"), fullRow("add carry if any"),
     kBlank},
}};

// 505 with prompts on: "(10-" and ")*2" around the last digit first,
// then "(9-", ")*2+" before the neighbour, the carry hint under the "*2"
// ("+2" at the third step), and "-2" after the first digit at the last.
TEST(Rule8, MarksAndTextsWithPromptsOn) {
  Session s;
  walkWithPromptsOn(
      s.keys, kEight, drillLines("505", {10, 24, 10, 4}),
      {
          {"10:5:3 15:0:3 16:(:4 17:1:4 18:0:4 19:-:4 20:5:3 21:):4 22:*:4 "
           "23:2:4",
           "", kFirstStep},
          {"10:5:3 12:(:4 13:9:4 14:-:4 15:0:3 16:):4 17:*:4 18:2:4 19:+:4 "
           "20:5:3",
           "17:+:2 18:1:2", kMiddleStep},
          {"7:(:4 8:9:4 9:-:4 10:5:3 11:):4 12:*:4 13:2:4 14:+:4 15:0:3 "
           "20:5:3",
           "12:+:2 13:2:2", kMiddleStep},
          {"10:5:3 11:-:4 12:2:4 15:0:3 20:5:3", "7:+:2 8:1:2", kLastStep},
      },
      kRuleRows);
  EXPECT_EQ(dosum8(s.practice, 1), 0);
  EXPECT_EQ(visible(15), "5:4:1 10:0:1 15:4:1 20:0:1");
}

// The blanks that the middle steps' text wraps onto row 3 clear what a
// long wrong answer left there, which the correct text alone does not.
TEST(Rule8, MiddleTextClearsRowThree) {
  Session s;
  s.keys.typeEachWait({"505\n", "12345\n", "10\n", "24\n", "10\n", "4\n", "y"},
                      [&](std::size_t i) {
                        if (i == 2) {
                          EXPECT_EQ(text(3, 1, 6), "   45 ");
                        }
                        if (i == 3) {
                          EXPECT_EQ(text(3), kBlank);
                        }
                      });
  EXPECT_EQ(dosum8(s.practice, 1), 1);
}

}  // namespace
}  // namespace kestrel::testing
