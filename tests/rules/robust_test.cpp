// Bad input at any point of any drill: random keys never crash, never
// wait without end and never move the drill off its rows.
#include <gtest/gtest.h>

#include <random>

#include "rules/rules.h"
#include "support/script.h"

namespace kestrel::testing {
namespace {

struct Rule {
  int mult;
  int (*dosum)(int);
  int spacing;
};

const Rule kRules[] = {{11, dosum11, 5}, {12, dosum12, 5}, {6, dosum6, 5},
                       {7, dosum7, 5},   {5, dosum5, 5},   {9, dosum9, 5},
                       {8, dosum8, 5},   {4, dosum4, 5},   {3, dosum3, 7}};

TEST(Robust, RandomKeysKeepTheDrillInPlace) {
  const std::string alphabet = "0123456789\n\n\n\b\x01 -+abnNy";
  std::mt19937 random(7);
  for (const Rule& rule : kRules) {
    for (int run = 0; run < 60; ++run) {
      const std::string number = rule.mult == 3 ? "2947" : "58316";
      std::string keys = number + "\n";
      const int length = 50 + static_cast<int>(random() % 400);
      for (int i = 0; i < length; ++i) {
        keys += alphabet[random() % alphabet.size()];
      }
      Session s(keys);
      try {
        rule.dosum(static_cast<int>(random() % 2));
      } catch (const InputClosed&) {
        // The keys ran out in the middle of the drill.
      }
      if (s.keys.drills == 0) continue;  // a rule without a drill yet
      for (std::size_t i = 0; i < number.size(); ++i) {
        const int col = rule.spacing * static_cast<int>(i + 1) + 5;
        EXPECT_EQ(charAt(12, col), number[i]) << "times " << rule.mult;
        EXPECT_EQ(colourAt(12, col), kCyan) << "times " << rule.mult;
      }
      EXPECT_LT(screen().cursorRow(), 12) << "times " << rule.mult;
    }
  }
}

}  // namespace
}  // namespace kestrel::testing
