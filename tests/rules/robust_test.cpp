// Bad input at any point of any drill: random keys, wide characters
// among them, never crash, never wait without end and never move the
// drill off its rows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/drills.h"

namespace kestrel::testing {
namespace {

class Robust : public EachRule {};

TEST_P(Robust, RandomKeysKeepTheDrillInPlace) {
  const RuleFacts& rule = facts();
  // Wide characters too, typed or pasted: keys like any other letter.
  std::vector<std::string> alphabet = {"\u4e2d", "\u3002", "\uac00", "\uff11"};
  for (char k : std::string("0123456789\n\n\n\b\x01 -+abnNy"))
    alphabet.emplace_back(1, k);
  std::mt19937 random(7);
  const std::string number = rule.maxDigits == 4 ? "2947" : "58316";
  for (int run = 0; run < 60; ++run) {
    std::string keys = number + "\n";
    const int length = 50 + static_cast<int>(random() % 400);
    for (int i = 0; i < length; ++i) {
      keys += alphabet[random() % alphabet.size()];
    }
    Session s(keys);
    try {
      rule.dosum(s.practice, static_cast<int>(random() % 2));
    } catch (const InputClosed&) {
      // The keys ran out in the middle of the drill.
    }
    EXPECT_EQ(s.keys.drills, 1);
    for (std::size_t i = 0; i < number.size(); ++i) {
      const int col = rule.spacing * static_cast<int>(i + 1) + 5;
      EXPECT_EQ(charAt(12, col), number[i]) << "run " << run;
      EXPECT_EQ(colourAt(12, col), kCyan) << "run " << run;
    }
    EXPECT_LT(screen().cursorRow(), 12) << "run " << run;
  }
}

// Enter pressed again and again at a question moves the echo down to
// row 10 and no further, whatever the rule.
TEST_P(Robust, EmptyLinesStopAboveTheNumber) {
  const RuleFacts& rule = facts();
  Session s("5\n" + std::string(30, '\n'));
  EXPECT_THROW(rule.dosum(s.practice, 1), InputClosed);
  EXPECT_EQ(screen().cursorRow(), 10);
  EXPECT_EQ(charAt(12, rule.spacing + 5), '5');
}

INSTANTIATE_TEST_SUITE_P(Drills, Robust, ::testing::ValuesIn(kRules),
                         RuleName());

}  // namespace
}  // namespace kestrel::testing
