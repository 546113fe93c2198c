// Times 3: the rightmost digit taken away from ten and doubled, every
// other digit taken away from nine and doubled with half its neighbour
// (rounded down) and the carry added, five more for an odd digit, and
// half the leftmost digit less two, with the carry, at the head of the
// product. At most four digits, seven columns apart; carries reach 2.
#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

// The whole value of step n: what the learner has to type.
int value(int n, int carry, const short* crs, int first, int odd) {
  if (n == 0) return (crs[1] - '0') / 2 + carry - 2;
  return 2 * (first + 9 - (crs[n] - '0')) + (crs[n + 1] - '0') / 2 + carry +
         odd;
}

// Its rule texts take three rows, so the answers are read a row lower
// than in the other drills, and "wrong" and "correct" go there too.
constexpr int kQuestionBelowText = kQuestionRow + 1;

// Made at its first use, not as the program starts: the page's
// program shows its introduction sooner.
const StepKindRule& rule() {
  static const StepKindRule made{
      .value = value,
      .layout = {.maxDigits = 4,
                 .spacing = 7,
                 // TRANSLATORS: the number entry's prompt of the rule for
                 // 3, row 1, column 1; one row of at most 40 columns.
                 .entryPrompt = N_("number?(maximum of 4 digits)"),
                 .sentinelAfter = true,
                 .refusesOne = true,
                 .addsFive = true,
                 .carryHintOffset = 1,
                 .addFiveOffset = -1},
      // "2*" stands in front of the brackets.
      // TRANSLATORS: the first step's text of 3, rows 1 and 2 from column
      // 1, row 1 at most 39 columns and ended by its line break, covering
      // the entry prompt; row 2 at most 40 columns, padded to 27.
      .firstStep = {N_("takeaway from ten and times by two\n"
                       "add five if odd            "),
                    joined({{{-6, '2'}, {-5, '*'}}, tenMinus()})},
      // TRANSLATORS: the middle steps' text of 3, rows 1 to 3 from column
      // 1, rows 1 and 2 at most 39 columns and ended by their line breaks,
      // row 3 at most 40; pad each to cover the first step's text above
      // (35, 39 and 39 columns in English).
      .middleStep = {N_("takeaway from nine and times by two\n"
                        "add carry if any, add five if odd      \n"
                        "add half neighbour, round down halves  "),
                     joined({{{-5, '2'}, {-4, '*'}},
                             nineMinus(),
                             {{4, '+'}, {6, kHalfSign}}})},
      // Half the first digit, less two.
      // TRANSLATORS: the last step's text of 3, printed over the middle
      // steps' one: rows 1 and 2 at most 39 columns, padded to cover that
      // text's rows (38 in English); row 3 stays 41 blanks, that rub out
      // row 3 and the first cell of row 4.
      .lastStep = {N_("halve last number and takeaway two    \n"
                      "add carry if any                      \n"
                      "                                         "),
                   {{-1, kHalfSign}, {1, '-'}, {2, '2'}}},
      .question = {.row = kQuestionBelowText, .replyRow = kQuestionBelowText},
  };
  return made;
}

}  // namespace

int getanswer3(Practice& practice, int n, int prompts, int carry, short* crs,
               int first, int odd) {
  return StepKindDrill(practice, rule())
      .askStep({n, prompts, carry, crs, first, odd});
}

int dosum3(Practice& practice, int prompts) {
  // Each step's question through getanswer3, with the practice's state
  // in the order of its parameters.
  return StepKindDrill(practice, rule())
      .run(prompts, [](Practice& p, int n, int on) {
        return getanswer3(p, n, on, p.carry, p.crs, p.first, p.odd);
      });
}

}  // namespace kestrel
