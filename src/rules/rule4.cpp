// Times 4: the rightmost digit taken away from ten, every other digit
// taken away from nine with half its neighbour (rounded down) and the
// carry added, five more for an odd digit, and half the leftmost digit
// less one, with the carry, at the head of the product.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

int value4(int n, int carry, const short* crs, int first, int odd) {
  if (n == 0) return (crs[1] - '0') / 2 + carry - 1;
  return first + 9 - (crs[n] - '0') + (crs[n + 1] - '0') / 2 + carry + odd;
}

Layout layout4() {
  Layout l = stepKindLayout(3);
  l.addsFive = true;
  return l;
}

const Layout kLayout = layout4();

const StepKinds kKinds = {
    // The rule texts of the first, the middle and the last steps.
    "takeaway from ten, add five if odd",
    "takeaway from nine, add half neighbour\n"
    "add carry if any, add five if odd          ",
    "halve last number and takeaway one    \n"
    "add carry if any                          ",
    // Their marks.
    tenMinus(),
    joined({{{12, 2, '+'}}, nineMinus(), {{12, 3, kHalfSign}}}),
    // Half the first digit, less one.
    {{12, 1, '-'}, {12, 2, '1'}, {12, -1, kHalfSign}},
};

StepKindDrill rule(kLayout, kKinds, value4, answerBy<getanswer4>);

}  // namespace

int getanswer4(int n, int prompts, int carry, short* crs, int first, int odd) {
  return rule.askStep(n, prompts, carry, crs, first, odd);
}

int dosum4(int prompts) { return rule.run(prompts); }

}  // namespace kestrel
