// Times 12: each digit of the product is twice the digit, plus its
// right-hand neighbour, plus the carry, which may be 2.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

// The whole value of step n: what the learner has to type.
int value(int n, int carry, const short* crs, int /*first*/, int /*odd*/) {
  return 2 * (crs[n] - '0') + (crs[n + 1] - '0') + carry;
}

// Made at its first use, not as the program starts: the page's
// program shows its introduction sooner.
const MarkedRule& rule() {
  static const MarkedRule made{
      .value = value,
      .layout =
          {.entryPrompt =
               // TRANSLATORS: the number entry's prompt of the rules for 12 and
               // 6, rows 1 and 2 from column 1, each row at most 40 columns.
           N_("number?(maximum of 6 digits)\nthen press enter"),
           .zeroAtLast = true},
      // TRANSLATORS: the rule text of 12, row 1, column 1; one row of at
      // most 40 columns, padded with blanks to cover the entry prompt's
      // first row (39 columns in English).
      .ruleText = N_("double and add the neighbour           "),
      // The plus before the neighbour, then the doubling mark "2*"
      // before the digit.
      .mark = {{2, '+'}, {-2, '2'}, {-1, '*'}},
      // As in the rule for 11, with longer blanks.
      .question = {.blank = "                                ",
                   .replyRow = kReplyRow,
                   // TRANSLATORS: a wrong answer in the rule for 12, row 2,
                   // column 1; at most 39 columns, padded with blanks to
                   // cover the prompt's second row and "correct" (25).
                   .wrong = N_("wrong                    \n"),
                   // TRANSLATORS: a right answer in the rule for 12, row 2,
                   // column 1; at most 39 columns, padded with blanks to
                   // cover "wrong" (25 columns in English).
                   .correct = N_("correct                  \n")},
  };
  return made;
}

}  // namespace

int getanswer12(Practice& practice, int n, int prompts, int carry, short* crs,
                int first) {
  return MarkedDrill(practice, rule())
      .askStep({n, prompts, carry, crs, first, 0});
}

int dosum12(Practice& practice, int prompts) {
  // Each step's question through getanswer12, with the practice's state
  // in the order of its parameters.
  return MarkedDrill(practice, rule())
      .run(prompts, [](Practice& p, int n, int on) {
        return getanswer12(p, n, on, p.carry, p.crs, p.first);
      });
}

}  // namespace kestrel
