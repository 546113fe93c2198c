// Times 8: the rightmost digit taken away from ten and doubled, every
// other digit taken away from nine and doubled with its neighbour and
// the carry added, and the leftmost digit less two, with the carry, at
// the head of the product. Carries reach 2.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

int value8(int n, int carry, const short* crs, int first, int /*odd*/) {
  if (n == 0) return crs[1] - '0' + carry - 2;
  return 2 * (9 + first - (crs[n] - '0')) + crs[n + 1] - '0' + carry;
}

// "*2" right of the bracket.
Mark timesTwo() { return {{12, 2, '*'}, {12, 3, '2'}}; }

const Layout kLayout = stepKindLayout(3);

const StepKinds kKinds = {
    // The rule texts of the first, the middle and the last steps.
    "takeaway from ten and times by two",
    "takeaway from nine and times by two\n"
    "add the neighbour and add carry if any          ",
    "takeaway two from last number         \n"
    "add carry if any                          ",
    // Their marks.
    joined({tenMinus(), timesTwo()}),
    joined({{{12, 4, '+'}}, nineMinus(), timesTwo()}),
    {{12, 1, '-'}, {12, 2, '2'}},  // less two
};

StepKindDrill rule(kLayout, kKinds, value8, answerBy<getanswer8>);

}  // namespace

int getanswer8(int n, int prompts, int carry, short* crs, int first) {
  return rule.askStep(n, prompts, carry, crs, first, 0);
}

int dosum8(int prompts) { return rule.run(prompts); }

}  // namespace kestrel
