// Times 11: each digit of the product is the digit plus its right-hand
// neighbour plus the carry.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

// The whole value of step n: what the learner has to type.
int value(int n, int carry, const short* crs, int /*first*/, int /*odd*/) {
  return (crs[n] - '0') + (crs[n + 1] - '0') + carry;
}

const MarkedRule rule{
    .value = value,
    .layout = {.entryPrompt =
                   "number?(maximum of 6 digits)\n then press enter ",
               .zeroAtLast = true},
    .ruleText = "add the neighbour                 ",
    // The plus between the digit and its neighbour.
    .mark = {{2, '+'}},
    // The answer line is blanked before each reading, and "wrong" and
    // "correct" stand on the row above it.
    .question = {.blank = "                           ",
                 .replyRow = kReplyRow,
                 .wrong = "wrong                \n",
                 .correct = "correct                   \n"},
};

}  // namespace

int getanswer11(Practice& practice, int n, int prompts, int carry, short* crs,
                int first) {
  return askStep(practice, rule, {n, prompts, carry, crs, first, 0});
}

int dosum11(Practice& practice, int prompts) {
  return runDrill(practice, rule, prompts, answerBy<getanswer11>);
}

}  // namespace kestrel
