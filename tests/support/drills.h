// What the tests of the nine drills share: one description of each
// drill, the keys that work one through, the rows it leaves, and a walk
// that checks the screen before every answer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "rules/rules.h"
#include "support/script.h"

namespace kestrel {

// A rule of the table, as a test parameter prints it.
inline void PrintTo(const Rule& rule, std::ostream* os) {
  *os << "the drill for " << rule.mult;
}

}  // namespace kestrel

namespace kestrel::testing {

// What the tests know of a drill, stated here rather than read from the
// drill itself; the drill is run through the rule table, by its
// multiplier.
struct RuleFacts {
  // Unless a rule says otherwise, a drill takes six digits five columns
  // apart and says "wrong" on row 4.
  int mult = 0;
  int maxDigits = 6;
  int spacing = 5;          // digit i, from 1, stands at column spacing * i + 5
  int wrongRow = 4;         // where "wrong" and "correct" land
  bool zeroAtLast = false;  // position 0 paints a result of 0 (and the "1"
                            // of a longer product stands at column 1)
  bool zerosStay = false;   // with prompts on, red zeros stay either side of
                            // the digits once the drill is done
  bool refusesOne = false;  // the single number 1 ends the practice

  // Runs the drill that the rule table gives for `mult`.
  int dosum(Practice& practice, int prompts) const {
    const Rule* rule = ruleFor(mult);
    if (rule == nullptr) {
      ADD_FAILURE() << "the rule table has no drill for " << mult;
      return -1;
    }
    return rule->dosum(practice, prompts);
  }
};

inline constexpr RuleFacts kEleven{
    .mult = 11, .wrongRow = 2, .zeroAtLast = true, .zerosStay = true};
inline constexpr RuleFacts kTwelve{
    .mult = 12, .wrongRow = 2, .zeroAtLast = true, .zerosStay = true};
inline constexpr RuleFacts kSix{.mult = 6, .zerosStay = true};
inline constexpr RuleFacts kSeven{.mult = 7, .zerosStay = true};
inline constexpr RuleFacts kFive{.mult = 5, .zerosStay = true};
inline constexpr RuleFacts kNine{.mult = 9, .refusesOne = true};
inline constexpr RuleFacts kEight{.mult = 8, .refusesOne = true};
inline constexpr RuleFacts kFour{.mult = 4, .refusesOne = true};
inline constexpr RuleFacts kThree{
    .mult = 3, .maxDigits = 4, .spacing = 7, .wrongRow = 5, .refusesOne = true};

// The facts of the drill of a rule in the table, or null: a new rule
// comes with what its tests know, or the tests over the table fail.
inline const RuleFacts* factsOf(const Rule& rule) {
  static constexpr const RuleFacts* kKnown[] = {&kEleven, &kTwelve, &kSix,
                                                &kSeven,  &kFive,   &kNine,
                                                &kEight,  &kFour,   &kThree};
  for (const RuleFacts* facts : kKnown) {
    if (facts->mult == rule.mult) return facts;
  }
  return nullptr;
}

// A test over every rule of the table, with what the tests know of its
// drill; it stops at once for a rule without facts.
class EachRule : public ::testing::TestWithParam<Rule> {
 protected:
  void SetUp() override {
    facts_ = factsOf(GetParam());
    ASSERT_NE(facts_, nullptr)
        << "no test facts for the drill of " << GetParam().mult;
  }
  const RuleFacts& facts() const { return *facts_; }

 private:
  const RuleFacts* facts_ = nullptr;
};

// Names the cases of a test over the rule table: "x" and the multiplier.
struct RuleName {
  std::string operator()(const ::testing::TestParamInfo<Rule>& r) const {
    std::string name = "x";
    name += std::to_string(r.param.mult);
    return name;
  }
};

inline const std::string kHalf = "\xAB";  // the one-half sign, code 171
inline const std::string kBlank(kCols, ' ');

// A row as text() reads it: `start`, then blanks to the last column.
inline std::string fullRow(const std::string& start) {
  return start + std::string(kCols - start.size(), ' ');
}

// The lines a drill is typed in: the number, each answer, then the key
// for the closing question (without Enter).
inline std::vector<std::string> drillLines(
    const std::string& number, const std::vector<std::string>& answers,
    const std::string& last = "y") {
  std::vector<std::string> lines = {number + "\n"};
  for (const std::string& answer : answers) lines.push_back(answer + "\n");
  lines.push_back(last);
  return lines;
}

inline std::vector<std::string> drillLines(const std::string& number,
                                           const std::vector<int>& answers,
                                           const std::string& last = "y") {
  std::vector<std::string> texts;
  texts.reserve(answers.size());
  for (int answer : answers) texts.push_back(std::to_string(answer));
  return drillLines(number, texts, last);
}

// The lines run together, to be typed in one go.
inline std::string keysOf(const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& line : lines) keys += line;
  return keys;
}

// Rows 12 and 13 as they stand once every mark is gone: the digits
// taken, in cyan.
inline std::string digitsOnly(const RuleFacts& rule, const std::string& typed) {
  std::string cells;
  const std::size_t k = std::min<std::size_t>(typed.size(), rule.maxDigits);
  for (std::size_t i = 0; i < k; ++i) {
    const int col = rule.spacing * static_cast<int>(i + 1) + 5;
    if (i > 0) cells += ' ';
    cells += std::to_string(col);
    cells += ':';
    cells += typed[i];
    cells += ":3";
  }
  return cells;
}

// The rule texts a drill shows from row 1 during its first, a middle and
// its last step.
enum StepKind { kFirstStep, kMiddleStep, kLastStep };
using RuleRows = std::array<std::vector<std::string>, 3>;

// Rows 12 and 13 as the learner sees them before an answer, and the kind
// of step asked.
struct Wait {
  std::string row12;
  std::string row13;
  StepKind kind;
};

// Makes `keys` type `lines` one at each wait of `rule`'s drill with
// prompts on, checking first the entry text, then before each answer the
// rows of `waits` in turn, the rule texts of the step's kind, the answer
// line blank with the cursor at its start, and the text row blank before
// the first answer and "correct" after each right one.
inline void walkWithPromptsOn(ScriptedKeys& keys, const RuleFacts& rule,
                              std::vector<std::string> lines,
                              const std::vector<Wait>& waits,
                              const RuleRows& ruleRows) {
  keys.typeEachWait(std::move(lines), [=](std::size_t i) {
    if (i == 0) {
      EXPECT_EQ(text(1), fullRow("number?(maximum of " +
                                 std::to_string(rule.maxDigits) + " digits)"));
      EXPECT_EQ(text(2), kBlank);
    }
    if (i < 1 || i > waits.size()) return;
    const Wait& wait = waits[i - 1];
    EXPECT_EQ(visible(12), wait.row12) << "before answer " << i;
    EXPECT_EQ(visible(13), wait.row13) << "before answer " << i;
    const std::vector<std::string>& rows = ruleRows[wait.kind];
    for (std::size_t row = 0; row < rows.size(); ++row) {
      EXPECT_EQ(text(static_cast<int>(row) + 1), rows[row])
          << "row " << row + 1 << " before answer " << i;
    }
    const int answerLine = rule.wrongRow - 1;
    EXPECT_EQ(text(answerLine), kBlank) << "before answer " << i;
    EXPECT_EQ(text(rule.wrongRow), i == 1 ? kBlank : fullRow("correct"))
        << "before answer " << i;
    EXPECT_EQ(screen().cursorRow(), answerLine) << "before answer " << i;
    EXPECT_EQ(screen().cursorCol(), 1) << "before answer " << i;
  });
}

}  // namespace kestrel::testing
