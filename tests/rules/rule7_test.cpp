// The drill for 7 alone: the cell that the ½ of each step shares with
// the "*" of the step before. What it does alike with the drills for
// 12, 6 and 5 is checked in rule12_test.cpp, and its steps and products
// with all the drills in product_test.cpp.
#include <gtest/gtest.h>

#include "support/drills.h"

namespace kestrel::testing {
namespace {

// 123456 with prompts on: at every question after the first, the cell
// just left of the digit done before shows this step's red ½, where the
// "*" of that step was hidden, and this step's "2*" stands left of its
// digit.
TEST(Rule7, HalfSignOverTheHiddenStarAtEveryStep) {
  const std::vector<std::string> answers = {"12", "19", "11", "14",
                                            "6",  "8",  "0"};
  int checked = 0;
  Session s;
  s.keys.typeEachWait(drillLines("123456", answers), [&](std::size_t i) {
    if (i < 2 || i > answers.size()) return;
    const int n = 7 - static_cast<int>(i);  // the step asked
    const int shared = 5 * n + 9;
    EXPECT_EQ(static_cast<unsigned char>(charAt(12, shared)), 171) << n;
    EXPECT_EQ(colourAt(12, shared), kRed) << n;
    EXPECT_EQ(text(12, 5 * n + 3, 5 * n + 4), "2*") << n;
    EXPECT_EQ(colourAt(12, 5 * n + 4), kRed) << n;
    ++checked;
  });
  EXPECT_EQ(dosum7(s.practice, 1), 0);
  EXPECT_EQ(checked, 6);
  EXPECT_EQ(answerRow(), "864192");
}

}  // namespace
}  // namespace kestrel::testing
