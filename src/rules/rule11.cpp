// Times 11: each digit of the product is the digit plus its right-hand
// neighbour plus the carry.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

int value(int n, int carry, const short* crs, int /*first*/, int /*odd*/) {
  return (crs[n] - '0') + (crs[n + 1] - '0') + carry;
}

// The plus between the digit and its neighbour.
const Mark kMark = {{12, 2, '+'}};

Layout layout11() {
  Layout l;
  l.entryPrompt = "number?(maximum of 6 digits)\n then press enter ";
  l.question = {3, "                           ", 2, "wrong                \n"};
  l.correct = "correct                   \n";
  return l;
}

const Layout kLayout = layout11();

MarkedDrill drill(kLayout, "add the neighbour                 ", kMark, value,
                  answerBy<getanswer11>);

}  // namespace

int getanswer11(int n, int prompts, int carry, short* crs, int first) {
  return drill.askStep(n, prompts, 0, carry, crs, first);
}

int dosum11(int prompts) { return drill.run(prompts); }

}  // namespace kestrel
