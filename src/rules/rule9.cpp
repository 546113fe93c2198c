// Times 9: the rightmost digit taken away from ten, every other digit
// taken away from nine with its neighbour and the carry added, and the
// leftmost digit less one, with the carry, at the head of the product.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

int value9(int n, int carry, const short* crs, int first, int /*odd*/) {
  if (n == 0) return crs[1] - '0' + carry - 1;
  return 9 + first - (crs[n] - '0') + crs[n + 1] - '0' + carry;
}

const Layout kLayout = stepKindLayout(3);

const StepKinds kKinds = {
    // The rule texts of the first, the middle and the last steps.
    "takeaway from ten                 ",
    "takeaway from nine and add the neighbour"
    "add carry if any          ",
    "takeaway one from last number           "
    "add carry if any          ",
    // Their marks.
    tenMinus(),
    joined({{{12, 2, '+'}}, nineMinus()}),
    {{12, 1, '-'}, {12, 2, '1'}},  // less one
};

StepKindDrill rule(kLayout, kKinds, value9, answerBy<getanswer9>);

}  // namespace

int getanswer9(int n, int prompts, int carry, short* crs, int first) {
  return rule.askStep(n, prompts, carry, crs, first, 0);
}

int dosum9(int prompts) { return rule.run(prompts); }

}  // namespace kestrel
