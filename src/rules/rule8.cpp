// Times 8: the rightmost digit taken away from ten and doubled, every
// other digit taken away from nine and doubled with its neighbour and
// the carry added, and the leftmost digit less two, with the carry, at
// the head of the product. Carries reach 2.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

// The whole value of step n: what the learner has to type.
int value(int n, int carry, const short* crs, int first, int /*odd*/) {
  if (n == 0) return crs[1] - '0' + carry - 2;
  return 2 * (9 + first - (crs[n] - '0')) + crs[n + 1] - '0' + carry;
}

// "*2" right of the bracket.
Mark timesTwo() { return {{2, '*'}, {3, '2'}}; }

const StepKindRule rule{
    .value = value,
    .layout = {.sentinelAfter = true, .refusesOne = true},
    .firstStep = {"takeaway from ten and times by two",
                  joined({tenMinus(), timesTwo()})},
    .middleStep = {"takeaway from nine and times by two\n"
                   "add the neighbour and add carry if any          ",
                   joined({{{4, '+'}}, nineMinus(), timesTwo()})},
    .lastStep = {"takeaway two from last number         \n"
                 "add carry if any                          ",
                 {{1, '-'}, {2, '2'}}},  // less two
};

}  // namespace

int getanswer8(Practice& practice, int n, int prompts, int carry, short* crs,
               int first) {
  return askStep(practice, rule, {n, prompts, carry, crs, first, 0});
}

int dosum8(Practice& practice, int prompts) {
  return runDrill(practice, rule, prompts, answerBy<getanswer8>);
}

}  // namespace kestrel
