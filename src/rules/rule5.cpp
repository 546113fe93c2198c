// Times 5: each digit of the product is zero times the digit, plus half
// its right-hand neighbour with halves rounded down, plus five if the
// digit is odd. No step ever carries.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

// The whole value of step n: what the learner has to type.
int value(int n, int carry, const short* crs, int /*first*/, int odd) {
  return (crs[n + 1] - '0') / 2 + odd + carry;
}

// Made at its first use, not as the program starts: the page's
// program shows its introduction sooner.
const MarkedRule& rule() {
  static const MarkedRule made{
      .value = value,
      // The well-done text is longer than the other drills': it runs onto
      // row 3 and puts the closing question on row 4.
      .layout = {.addsFive = true,
                 .wellDone =
                     // TRANSLATORS: the end of a drill of 5 without a mistake,
                     // row 2, column 1: its blanks run past column 40 onto
                     // row 3 (6 of them) and rub out the answer there; the
                     // text itself at most 40 columns of row 2.
                 N_("well done, no mistakes                        \n")},
      // TRANSLATORS: the rule text of 5, rows 1 and 2 from column 1, each
      // row at most 39 columns (a line break ends row 1); pad row 1 to
      // cover the entry prompt (28 columns in English).
      .ruleText = N_("Times zero and add half the neighbour,\n"
                     "round halves down, add five if odd"),
      // The plus and the half mark before the neighbour, then the
      // times-zero mark "0*" before the digit; the next step's ½ lands on
      // this "*".
      .mark = {{2, '+'}, {4, kHalfSign}, {-2, '0'}, {-1, '*'}},
      .question = {.correct = N_("    \ncorrect    ")},
  };
  return made;
}

}  // namespace

int getanswer5(Practice& practice, int n, int prompts, int odd, int carry,
               short* crs, int first) {
  return MarkedDrill(practice, rule())
      .askStep({n, prompts, carry, crs, first, odd});
}

int dosum5(Practice& practice, int prompts) {
  // Each step's question through getanswer5, with the practice's state
  // in the order of its parameters.
  return MarkedDrill(practice, rule())
      .run(prompts, [](Practice& p, int n, int on) {
        return getanswer5(p, n, on, p.odd, p.carry, p.crs, p.first);
      });
}

}  // namespace kestrel
