// The drill for 4: its rule texts and its marks with prompts on. Its
// steps, products, marks after wrong answers and the refusal of 1 are
// checked with the other drills that take digits away from ten and
// nine, in rule9_test.cpp.
#include <gtest/gtest.h>

#include "rules.h"
#include "script.h"

namespace kestrel::testing {
namespace {

const std::string kHalf = "\xAB";  // the one-half sign, code 171
const std::string kBlank(40, ' ');

// Rows 1 and 2 during the first, a middle and the last step.
const std::string kRuleRows[3][2] = {
    {"takeaway from ten, add five if odd      ", kBlank},
    {"takeaway from nine, add half neighbour  ",
     "add carry if any, add five if odd       "},
    {"halve last number and takeaway one      ",
     "add carry if any                        "},
};

// 123456 with prompts on: before each answer the bracket around the
// digit, "+" and ½ before the neighbour, "+5" under an odd digit through
// its own step, the carry hint after it, and at the last step ½ before
// the first digit and "-1" after it.
TEST(Rule4, MarksAndTextsWithPromptsOn) {
  struct Wait {
    std::string row12;
    const char* row13;
    int kind;  // 0 first, 1 middle, 2 last step
  };
  const Wait waits[] = {
      {"10:1:3 15:2:3 20:3:3 25:4:3 30:5:3 31:(:4 32:1:4 33:0:4 34:-:4 "
       "35:6:3 36:):4",
       "", 0},
      {"10:1:3 15:2:3 20:3:3 25:4:3 27:(:4 28:9:4 29:-:4 30:5:3 31:):4 "
       "32:+:4 33:" +
           kHalf + ":4 35:6:3",
       "30:+:2 31:5:2", 1},
      {"10:1:3 15:2:3 20:3:3 22:(:4 23:9:4 24:-:4 25:4:3 26:):4 27:+:4 28:" +
           kHalf + ":4 30:5:3 35:6:3",
       "27:+:2 28:1:2", 1},
      {"10:1:3 15:2:3 17:(:4 18:9:4 19:-:4 20:3:3 21:):4 22:+:4 23:" + kHalf +
           ":4 25:4:3 30:5:3 35:6:3",
       "20:+:2 21:5:2", 1},
      {"10:1:3 12:(:4 13:9:4 14:-:4 15:2:3 16:):4 17:+:4 18:" + kHalf +
           ":4 20:3:3 25:4:3 30:5:3 35:6:3",
       "17:+:2 18:1:2", 1},
      {"7:(:4 8:9:4 9:-:4 10:1:3 11:):4 12:+:4 13:" + kHalf +
           ":4 15:2:3 20:3:3 25:4:3 30:5:3 35:6:3",
       "10:+:2 11:5:2", 1},
      {"9:" + kHalf +
           ":4 10:1:3 11:-:4 12:1:4 15:2:3 20:3:3 25:4:3 30:5:3 35:6:3",
       "7:+:2 8:1:2", 2},
  };
  Session s;
  s.keys.typeEachWait(
      {"123456\n", "4\n", "12\n", "8\n", "13\n", "9\n", "14\n", "0\n", "y"},
      [&](std::size_t i) {
        if (i < 1 || i > 7) return;
        const Wait& wait = waits[i - 1];
        EXPECT_EQ(visible(12), wait.row12) << i;
        EXPECT_EQ(visible(13), wait.row13) << i;
        EXPECT_EQ(text(1), kRuleRows[wait.kind][0]) << i;
        EXPECT_EQ(text(2), kRuleRows[wait.kind][1]) << i;
        EXPECT_EQ(screen().cursorRow(), 3);
        EXPECT_EQ(screen().cursorCol(), 1);
      });
  EXPECT_EQ(dosum4(1), 0);
  EXPECT_EQ(answerRow(), "493824");
  EXPECT_EQ(static_cast<unsigned char>(charAt(12, 13)), 171);
}

}  // namespace
}  // namespace kestrel::testing
