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

// Made at its first use, not as the program starts: the page's
// program shows its introduction sooner.
const StepKindRule& rule() {
  static const StepKindRule made{
      .value = value,
      .layout = {.sentinelAfter = true, .refusesOne = true, .addsFive = true},
      // TRANSLATORS: the first step's text of 4, row 1, column 1; one row
      // of at most 40 columns, covering the entry prompt (28 in English).
      .firstStep = {N_("takeaway from ten, add five if odd"), tenMinus()},
      // TRANSLATORS: the middle steps' text of 4, rows 1 and 2 from column
      // 1, row 1 at most 39 columns and ended by its line break, padded
      // to cover the first step's text (34 in English). Row 2's blanks run
      // past column 40 onto row 3 (3 of them) and rub out the answer
      // there: keep them; its text at most 40 columns.
      .middleStep = {N_("takeaway from nine, add half neighbour\n"
                        "add carry if any, add five if odd          "),
                     joined({{{2, '+'}}, nineMinus(), {{3, kHalfSign}}})},
      // Half the first digit, less one.
      // TRANSLATORS: the last step's text of 4, printed over the middle
      // steps' one: row 1 at most 39 columns, padded to cover its first
      // row (38 in English); row 2's blanks run onto row 3 (2 of them).
      .lastStep = {N_("halve last number and takeaway one    \n"
                      "add carry if any                          "),
                   {{1, '-'}, {2, '1'}, {-1, kHalfSign}}},
  };
  return made;
}

}  // namespace

int getanswer4(Practice& practice, int n, int prompts, int carry, short* crs,
               int first, int odd) {
  return StepKindDrill(practice, rule())
      .askStep({n, prompts, carry, crs, first, odd});
}

int dosum4(Practice& practice, int prompts) {
  // Each step's question through getanswer4, with the practice's state
  // in the order of its parameters.
  return StepKindDrill(practice, rule())
      .run(prompts, [](Practice& p, int n, int on) {
        return getanswer4(p, n, on, p.carry, p.crs, p.first, p.odd);
      });
}

}  // namespace kestrel
