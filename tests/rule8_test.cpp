// The drill for 8: its rule texts on rows 1 to 3 and its marks with
// prompts on. Its steps, products, marks after wrong answers and the
// refusal of 1 are checked with the other drills that take digits away
// from ten and nine, in rule9_test.cpp.
#include <gtest/gtest.h>

#include "rules.h"
#include "script.h"

namespace kestrel::testing {
namespace {

const std::string kBlank(40, ' ');

// Rows 1 to 3 during the first, a middle and the last step.
const std::string kRuleRows[3][3] = {
    {"takeaway from ten and times by two      ", kBlank, kBlank},
    {"takeaway from nine and times by two     ",
     "add the neighbour and add carry if any  ", kBlank},
    {"takeaway two from last number           ",
     "add carry if any                        ", kBlank},
};

// 505 with prompts on: "(10-" and ")*2" around the last digit first,
// then "(9-", ")*2+" before the neighbour, the carry hint under the "*2"
// ("+2" at the third step), and "-2" after the first digit at the last.
TEST(Rule8, MarksAndTextsWithPromptsOn) {
  struct Wait {
    const char* row12;
    const char* row13;
    int kind;  // 0 first, 1 middle, 2 last step
  };
  const Wait waits[] = {
      {"10:5:3 15:0:3 16:(:4 17:1:4 18:0:4 19:-:4 20:5:3 21:):4 22:*:4 "
       "23:2:4",
       "", 0},
      {"10:5:3 12:(:4 13:9:4 14:-:4 15:0:3 16:):4 17:*:4 18:2:4 19:+:4 "
       "20:5:3",
       "17:+:2 18:1:2", 1},
      {"7:(:4 8:9:4 9:-:4 10:5:3 11:):4 12:*:4 13:2:4 14:+:4 15:0:3 20:5:3",
       "12:+:2 13:2:2", 1},
      {"10:5:3 11:-:4 12:2:4 15:0:3 20:5:3", "7:+:2 8:1:2", 2},
  };
  Session s;
  s.keys.typeEachWait(
      {"505\n", "10\n", "24\n", "10\n", "4\n", "y"}, [&](std::size_t i) {
        if (i == 0) {
          EXPECT_EQ(text(1), "number?(maximum of 6 digits)            ");
        }
        if (i < 1 || i > 4) return;
        const Wait& wait = waits[i - 1];
        EXPECT_EQ(visible(12), wait.row12) << i;
        EXPECT_EQ(visible(13), wait.row13) << i;
        for (int row = 1; row <= 3; ++row) {
          EXPECT_EQ(text(row), kRuleRows[wait.kind][row - 1]) << i;
        }
        EXPECT_EQ(text(4), i == 1 ? kBlank : "correct" + kBlank.substr(7));
      });
  EXPECT_EQ(dosum8(1), 0);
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
  EXPECT_EQ(dosum8(1), 1);
}

}  // namespace
}  // namespace kestrel::testing
