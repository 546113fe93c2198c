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

// Made at its first use, not as the program starts: the page's
// program shows its introduction sooner.
const StepKindRule& rule() {
  static const StepKindRule made{
      .value = value,
      .layout = {.sentinelAfter = true, .refusesOne = true},
      // TRANSLATORS: the first step's text of 9, row 1, column 1; one row
      // of at most 40 columns, padded to cover the entry prompt (34 in
      // English).
      .firstStep = {N_("takeaway from ten                 "), tenMinus()},
      // TRANSLATORS: the middle steps' text of 9, rows 1 and 2 from column
      // 1: row 1 fills all 40 columns and goes on at row 2 with no line
      // break (a shorter row 1 is padded with blanks to 40 columns, never
      // ended with a line break). Row 2 at most 40 columns, padded to 26.
      .middleStep = {N_("takeaway from nine and add the neighbour"
                        "add carry if any          "),
                     joined({{{2, '+'}}, nineMinus()})},
      // TRANSLATORS: the last step's text of 9, printed over the middle
      // steps' one: rows 1 and 2 as it, each padded to cover that text's
      // row (40 and 26 columns in English).
      .lastStep = {N_("takeaway one from last number           "
                      "add carry if any          "),
                   {{1, '-'}, {2, '1'}}},  // less one
  };
  return made;
}

}  // namespace

int getanswer9(Practice& practice, int n, int prompts, int carry, short* crs,
               int first) {
  return StepKindDrill(practice, rule())
      .askStep({n, prompts, carry, crs, first, 0});
}

int dosum9(Practice& practice, int prompts) {
  // Each step's question through getanswer9, with the practice's state
  // in the order of its parameters.
  return StepKindDrill(practice, rule())
      .run(prompts, [](Practice& p, int n, int on) {
        return getanswer9(p, n, on, p.carry, p.crs, p.first);
      });
}

}  // namespace kestrel
