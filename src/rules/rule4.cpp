// Times 4: the rightmost digit taken away from ten, every other digit
// taken away from nine with half its neighbour (rounded down) and the
// carry added, five more for an odd digit, and half the leftmost digit
// less one, with the carry, at the head of the product.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

// The whole value of step n: what the learner has to type.
int value(int n, int carry, const short* crs, int first, int odd) {
  if (n == 0) return (crs[1] - '0') / 2 + carry - 1;
  return first + 9 - (crs[n] - '0') + (crs[n + 1] - '0') / 2 + carry + odd;
}

const StepKindRule rule{
    .value = value,
    .layout = {.sentinelAfter = true, .refusesOne = true, .addsFive = true},
    .firstStep = {"takeaway from ten, add five if odd", tenMinus()},
    .middleStep = {"takeaway from nine, add half neighbour\n"
                   "add carry if any, add five if odd          ",
                   joined({{{2, '+'}}, nineMinus(), {{3, kHalfSign}}})},
    // Half the first digit, less one.
    .lastStep = {"halve last number and takeaway one    \n"
                 "add carry if any                          ",
                 {{1, '-'}, {2, '1'}, {-1, kHalfSign}}},
};

}  // namespace

int getanswer4(Practice& practice, int n, int prompts, int carry, short* crs,
               int first, int odd) {
  return askStep(practice, rule, {n, prompts, carry, crs, first, odd});
}

int dosum4(Practice& practice, int prompts) {
  return runDrill(practice, rule, prompts, answerBy<getanswer4>);
}

}  // namespace kestrel
