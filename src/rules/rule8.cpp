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

// Made at its first use, not as the program starts: the page's
// program shows its introduction sooner.
const StepKindRule& rule() {
  static const StepKindRule made{
      .value = value,
      .layout = {.sentinelAfter = true, .refusesOne = true},
      // TRANSLATORS: the first step's text of 8 (and of 3's first row),
      // row 1, column 1; one row of at most 40 columns, covering the entry
      // prompt (28 in English).
      .firstStep = {N_("takeaway from ten and times by two"),
                    joined({tenMinus(), timesTwo()})},
      // TRANSLATORS: the middle steps' text of 8, rows 1 and 2 from column
      // 1, row 1 at most 39 columns and ended by its line break. Row 2's
      // blanks run past column 40 onto row 3 (8 of them) and rub out the
      // answer there: keep them; its text at most 40 columns.
      .middleStep = {N_("takeaway from nine and times by two\n"
                        "add the neighbour and add carry if any          "),
                     joined({{{4, '+'}}, nineMinus(), timesTwo()})},
      // TRANSLATORS: the last step's text of 8, printed over the middle
      // steps' one: row 1 at most 39 columns, padded to cover that text's
      // first row (38 in English); row 2's blanks run onto row 3 (2 of
      // them) as there.
      .lastStep = {N_("takeaway two from last number         \n"
                      "add carry if any                          "),
                   {{1, '-'}, {2, '2'}}},  // less two
  };
  return made;
}

}  // namespace

int getanswer8(Practice& practice, int n, int prompts, int carry, short* crs,
               int first) {
  return StepKindDrill(practice, rule())
      .askStep({n, prompts, carry, crs, first, 0});
}

int dosum8(Practice& practice, int prompts) {
  // Each step's question through getanswer8, with the practice's state
  // in the order of its parameters.
  return StepKindDrill(practice, rule())
      .run(prompts, [](Practice& p, int n, int on) {
        return getanswer8(p, n, on, p.carry, p.crs, p.first);
      });
}

}  // namespace kestrel
