// Times 12: each digit of the product is twice the digit, plus its
// right-hand neighbour, plus the carry, which may be 2.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

int value(int n, int carry, const short* crs, int /*first*/, int /*odd*/) {
  return 2 * (crs[n] - '0') + (crs[n + 1] - '0') + carry;
}

// The plus before the neighbour, then the doubling mark "2*" before the
// digit.
const Mark kMark = {{12, 2, '+'}, {12, -2, '2'}, {12, -1, '*'}};

Layout layout12() {
  Layout l;
  l.entryPrompt = "number?(maximum of 6 digits)\nthen press enter";
  l.question = {3, "                                ", 2,
                "wrong                    \n"};
  l.correct = "correct                  \n";
  return l;
}

const Layout kLayout = layout12();

MarkedDrill drill(kLayout, "double and add the neighbour           ", kMark,
                  value, answerBy<getanswer12>);

}  // namespace

int getanswer12(int n, int prompts, int carry, short* crs, int first) {
  return drill.askStep(n, prompts, 0, carry, crs, first);
}

int dosum12(int prompts) { return drill.run(prompts); }

}  // namespace kestrel
