// Times 7: each digit of the product is twice the digit, plus half its
// right-hand neighbour with halves rounded down, plus five if the digit
// is odd, plus the carry, which may be 2.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

int value(int n, int carry, const short* crs, int /*first*/, int odd) {
  return 2 * (crs[n] - '0') + (crs[n + 1] - '0') / 2 + odd + carry;
}

// The plus and the half mark before the neighbour, then the doubling
// mark "2*" before the digit; the next step's ½ lands on this "*".
const Mark kMark = {
    {12, 2, '+'}, {12, 4, kHalfSign}, {12, -2, '2'}, {12, -1, '*'}};

const Layout kLayout = halfLayout("number?(maximum of 6 digits)");

MarkedDrill drill(kLayout,
                  "Double and add half the neighbour,\n"
                  "round halves down, add five if odd",
                  kMark, value, answerBy<getanswer7>);

}  // namespace

int getanswer7(int n, int prompts, int odd, int carry, short* crs, int first) {
  return drill.askStep(n, prompts, odd, carry, crs, first);
}

int dosum7(int prompts) { return drill.run(prompts); }

}  // namespace kestrel
