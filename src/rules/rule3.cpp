// Times 3: the rightmost digit taken away from ten and doubled, every
// other digit taken away from nine and doubled with half its neighbour
// (rounded down) and the carry added, five more for an odd digit, and
// half the leftmost digit less two, with the carry, at the head of the
// product. At most four digits, seven columns apart; carries reach 2.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

int value3(int n, int carry, const short* crs, int first, int odd) {
  if (n == 0) return (crs[1] - '0') / 2 + carry - 2;
  return 2 * (first + 9 - (crs[n] - '0')) + (crs[n + 1] - '0') / 2 + carry +
         odd;
}

Layout layout3() {
  Layout l = stepKindLayout(4);
  l.addsFive = true;
  l.maxDigits = 4;
  l.spacing = 7;
  l.entryPrompt = "number?(maximum of 4 digits)";
  l.carryHintOffset = 1;
  l.addFiveOffset = -1;
  return l;
}

const Layout kLayout = layout3();

const StepKinds kKinds = {
    // The rule texts of the first, the middle and the last steps.
    "takeaway from ten and times by two\n"
    "add five if odd            ",
    "takeaway from nine and times by two\n"
    "add carry if any, add five if odd      \n"
    "add half neighbour, round down halves  ",
    "halve last number and takeaway two    \n"
    "add carry if any                      \n"
    "                                         ",
    // Their marks; "2*" stands in front of the brackets.
    joined({{{12, -6, '2'}, {12, -5, '*'}}, tenMinus()}),
    joined({{{12, -5, '2'}, {12, -4, '*'}},
            nineMinus(),
            {{12, 4, '+'}, {12, 6, kHalfSign}}}),
    // Half the first digit, less two.
    {{12, -1, kHalfSign}, {12, 1, '-'}, {12, 2, '2'}},
};

StepKindDrill rule(kLayout, kKinds, value3, answerBy<getanswer3>);

}  // namespace

int getanswer3(int n, int prompts, int carry, short* crs, int first, int odd) {
  return rule.askStep(n, prompts, carry, crs, first, odd);
}

int dosum3(int prompts) { return rule.run(prompts); }

}  // namespace kestrel
