// Times 11: each digit of the product is the digit plus its right-hand
// neighbour plus the carry.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

// The whole value of step n: what the learner has to type.
int value(int n, int carry, const short* crs, int /*first*/, int /*odd*/) {
  return (crs[n] - '0') + (crs[n + 1] - '0') + carry;
}

// Made at its first use, not as the program starts: the page's
// program shows its introduction sooner.
const MarkedRule& rule() {
  static const MarkedRule made{
      .value = value,
      .layout =
          {.entryPrompt =
               // TRANSLATORS: the number entry's prompt of the rule for 11,
               // rows 1 and 2 from column 1, each row at most 40 columns; the
               // rule text covers row 1 later and "wrong" or "correct" row 2.
           N_("number?(maximum of 6 digits)\n then press enter "),
           .zeroAtLast = true},
      // TRANSLATORS: the rule text of 11, row 1, column 1; one row of at
      // most 40 columns, padded with blanks to cover the entry prompt's
      // first row (34 columns in English).
      .ruleText = N_("add the neighbour                 "),
      // The plus between the digit and its neighbour.
      .mark = {{2, '+'}},
      // The answer line is blanked before each reading, and "wrong" and
      // "correct" stand on the row above it.
      .question = {.blank = "                           ",
                   .replyRow = kReplyRow,
                   // TRANSLATORS: a wrong answer in the rule for 11, row 2,
                   // column 1; at most 39 columns, padded with blanks to
                   // cover the entry prompt's second row (21 in English).
                   .wrong = N_("wrong                \n"),
                   // TRANSLATORS: a right answer in the rule for 11, row 2,
                   // column 1; at most 39 columns, padded with blanks to
                   // cover "wrong" (26 columns in English).
                   .correct = N_("correct                   \n")},
  };
  return made;
}

}  // namespace

int getanswer11(Practice& practice, int n, int prompts, int carry, short* crs,
                int first) {
  return MarkedDrill(practice, rule())
      .askStep({n, prompts, carry, crs, first, 0});
}

int dosum11(Practice& practice, int prompts) {
  // Each step's question through getanswer11, with the practice's state
  // in the order of its parameters.
  return MarkedDrill(practice, rule())
      .run(prompts, [](Practice& p, int n, int on) {
        return getanswer11(p, n, on, p.carry, p.crs, p.first);
      });
}

}  // namespace kestrel
