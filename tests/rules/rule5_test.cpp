// The drill for 5 alone: no step of it ever carries. What it does alike
// with the drills for 12, 6 and 7, the closing question on row 4
// included, is checked in rule12_test.cpp, and its steps and products
// with all the drills in product_test.cpp.
#include <gtest/gtest.h>

#include "support/drills.h"

namespace kestrel::testing {
namespace {

// 999999 with prompts on: at every question the carry row shows only
// the add-five mark of the step asked; the answer row has its leading
// digit at column 5 and nothing at column 1.
TEST(Rule5, NoStepEverCarries) {
  const std::vector<std::string> answers = {"5", "9", "9", "9", "9", "9", "4"};
  Session s;
  s.keys.typeEachWait(drillLines("999999", answers), [&](std::size_t i) {
    if (i < 1 || i > answers.size()) return;
    const int n = 7 - static_cast<int>(i);  // the step asked
    const std::string addFive = std::to_string(5 * n + 5) + ":+:2 " +
                                std::to_string(5 * n + 6) + ":5:2";
    EXPECT_EQ(visible(13), n > 0 ? addFive : "") << n;
  });
  EXPECT_EQ(dosum5(s.practice, 1), 0);
  EXPECT_EQ(visible(15), "5:4:1 10:9:1 15:9:1 20:9:1 25:9:1 30:9:1 35:5:1");
}

}  // namespace
}  // namespace kestrel::testing
