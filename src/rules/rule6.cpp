// Times 6: each digit of the product is the digit, plus half its
// right-hand neighbour with halves rounded down, plus five if the digit
// is odd, plus the carry.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

// The whole value of step n: what the learner has to type.
int value(int n, int carry, const short* crs, int /*first*/, int odd) {
  return (crs[n] - '0') + (crs[n + 1] - '0') / 2 + odd + carry;
}

// Made at its first use, not as the program starts: the page's
// program shows its introduction sooner.
const MarkedRule& rule() {
  static const MarkedRule made{
      .value = value,
      .layout = {.entryPrompt =
                     N_("number?(maximum of 6 digits)\nthen press enter"),
                 .addsFive = true},
      // Its first row fills row 1, so the second follows on row 2 and
      // covers "then press enter".
      // TRANSLATORS: the rule text of 6, rows 1 and 2 from column 1: the
      // first row fills all 40 columns and goes on at row 2 with no line
      // break (a shorter first row is padded with blanks to 40 columns,
      // never ended with a line break). Row 2 at most 40 columns, padded
      // to cover the prompt's second row (27 columns in English).
      .ruleText = N_("Add half the neighbour,round halves down"
                     "Add five if odd            "),
      .mark = {{2, '+'}, {4, kHalfSign}},  // both before the neighbour
      // TRANSLATORS: a right answer in the rules for 6, 7 and 5, as the
      // other "correct": 4 blanks that rub out the answer, then on the next
      // row at most 40 columns, padded to cover "wrong" (11 in English).
      .question = {.correct = N_("    \ncorrect    ")},
  };
  return made;
}

}  // namespace

int getanswer6(Practice& practice, int n, int prompts, int odd, int carry,
               short* crs, int first) {
  return MarkedDrill(practice, rule())
      .askStep({n, prompts, carry, crs, first, odd});
}

int dosum6(Practice& practice, int prompts) {
  // Each step's question through getanswer6, with the practice's state
  // in the order of its parameters.
  return MarkedDrill(practice, rule())
      .run(prompts, [](Practice& p, int n, int on) {
        return getanswer6(p, n, on, p.odd, p.carry, p.crs, p.first);
      });
}

}  // namespace kestrel
