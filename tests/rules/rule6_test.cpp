// The drill for 6 alone: the ½ it paints, row 3 left unblanked, and the
// carry row of a six-digit number. What it does alike with the drills
// for 12, 7 and 5 is checked in rule12_test.cpp, and its steps and
// products with all the drills in product_test.cpp.
#include <gtest/gtest.h>

#include "support/drills.h"

namespace kestrel::testing {
namespace {

TEST(Rule6, HalfSignIsCode171InRed) {
  Session s("4\n");
  EXPECT_THROW(dosum6(s.practice, 1), InputClosed);
  EXPECT_EQ(static_cast<unsigned char>(charAt(12, 14)), 171);
  EXPECT_EQ(colourAt(12, 14), kRed);
}

// Row 3 is not blanked before a reading: the wrong and correct texts
// clear only its first 3 or 4 cells, so the tail of a long answer stays.
TEST(Rule6, TailOfALongAnswerStaysOnRowThree) {
  Session s;
  s.keys.typeEachWait({"1\n", "12345\n", "6\n", "0\n", "y"},
                      [&](std::size_t i) {
                        if (i == 2) {
                          EXPECT_EQ(text(3, 1, 6), "   45 ");
                          EXPECT_EQ(text(4, 1, 8), "wrong   ");
                        }
                        if (i == 3) {
                          EXPECT_EQ(text(3, 1, 6), "    5 ");
                          EXPECT_EQ(text(4, 1, 12), "correct     ");
                        }
                      });
  EXPECT_EQ(dosum6(s.practice, 1), 1);
  EXPECT_EQ(text(4, 1, 8), "correct ");
}

// Six digits: the first step hides the add-five cells right of the
// last digit, (13, 40) and (13, 41), which the console takes as
// (13, 40); nothing shows there or on the next row.
TEST(Rule6, SixDigitsKeepTheCarryRowInPlace) {
  Session s;
  s.keys.typeEachWait({"999999\n", "14\n", "19\n"}, [&](std::size_t i) {
    if (i == 1) {
      EXPECT_EQ(visible(13), "35:+:2 36:5:2");
    }
    if (i == 2) {
      EXPECT_EQ(visible(13), "30:+:2 31:5:2 32:+:2 33:1:2");
    }
    EXPECT_EQ(text(14), kBlank);
  });
  EXPECT_THROW(dosum6(s.practice, 1), InputClosed);
}

}  // namespace
}  // namespace kestrel::testing
