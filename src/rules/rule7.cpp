// Times 7: each digit of the product is twice the digit, plus half its
// right-hand neighbour with halves rounded down, plus five if the digit
// is odd, plus the carry, which may be 2.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

// The whole value of step n: what the learner has to type.
int value(int n, int carry, const short* crs, int /*first*/, int odd) {
  return 2 * (crs[n] - '0') + (crs[n + 1] - '0') / 2 + odd + carry;
}

// Made at its first use, not as the program starts: the page's
// program shows its introduction sooner.
const MarkedRule& rule() {
  static const MarkedRule made{
      .value = value,
      .layout = {.addsFive = true},
      // TRANSLATORS: the rule text of 7, rows 1 and 2 from column 1, each
      // row at most 39 columns (a line break ends row 1); pad row 1 to
      // cover the entry prompt (28 columns in English).
      .ruleText = N_("Double and add half the neighbour,\n"
                     "round halves down, add five if odd"),
      // The plus and the half mark before the neighbour, then the doubling
      // mark "2*" before the digit; the next step's ½ lands on this "*".
      .mark = {{2, '+'}, {4, kHalfSign}, {-2, '2'}, {-1, '*'}},
      .question = {.correct = N_("    \ncorrect    ")},
  };
  return made;
}

}  // namespace

int getanswer7(Practice& practice, int n, int prompts, int odd, int carry,
               short* crs, int first) {
  return MarkedDrill(practice, rule())
      .askStep({n, prompts, carry, crs, first, odd});
}

int dosum7(Practice& practice, int prompts) {
  // Each step's question through getanswer7, with the practice's state
  // in the order of its parameters.
  return MarkedDrill(practice, rule())
      .run(prompts, [](Practice& p, int n, int on) {
        return getanswer7(p, n, on, p.odd, p.carry, p.crs, p.first);
      });
}

}  // namespace kestrel
