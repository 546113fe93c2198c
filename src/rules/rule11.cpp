// Times 11: each digit of the product is the digit plus its right-hand
// neighbour plus the carry.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

int value(int n, int carry, const short* crs, int /*first*/, int /*odd*/) {
  return (crs[n] - '0') + (crs[n + 1] - '0') + carry;
}

const MarkedDrill drill({
    .layout = {.entryPrompt =
                   "number?(maximum of 6 digits)\n then press enter ",
               .zeroAtLast = true,
               // The answer line is blanked before each reading, and
               // "wrong" and "correct" stand on the row above it.
               .question = {.blank = "                           ",
                            .replyRow = kReplyRow,
                            .wrong = "wrong                \n",
                            .correct = "correct                   \n"}},
    .ruleText = "add the neighbour                 ",
    .mark = {{2, '+'}},  // the plus between the digit and its neighbour
    .value = value,
    .answer = answerBy<getanswer11>,
});

}  // namespace

int getanswer11(int n, int prompts, int carry, short* crs, int first) {
  return drill.askStep({n, prompts, carry, crs, first, 0});
}

int dosum11(int prompts) { return drill.run(prompts); }

}  // namespace kestrel
