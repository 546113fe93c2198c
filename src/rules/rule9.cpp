// Times 9: the rightmost digit taken away from ten, every other digit
// taken away from nine with its neighbour and the carry added, and the
// leftmost digit less one, with the carry, at the head of the product.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

// The whole value of step n: what the learner has to type.
int value(int n, int carry, const short* crs, int first, int /*odd*/) {
  if (n == 0) return crs[1] - '0' + carry - 1;
  return 9 + first - (crs[n] - '0') + crs[n + 1] - '0' + carry;
}

const StepKindRule rule{
    .value = value,
    .layout = {.sentinelAfter = true, .refusesOne = true},
    .firstStep = {"takeaway from ten                 ", tenMinus()},
    .middleStep = {"takeaway from nine and add the neighbour"
                   "add carry if any          ",
                   joined({{{2, '+'}}, nineMinus()})},
    .lastStep = {"takeaway one from last number           "
                 "add carry if any          ",
                 {{1, '-'}, {2, '1'}}},  // less one
};

}  // namespace

int getanswer9(Practice& practice, int n, int prompts, int carry, short* crs,
               int first) {
  return askStep(practice, rule, {n, prompts, carry, crs, first, 0});
}

int dosum9(Practice& practice, int prompts) {
  return runDrill(practice, rule, prompts, answerBy<getanswer9>);
}

}  // namespace kestrel
