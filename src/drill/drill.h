// The frame every drill follows: the rows of the drill screen, the cell
// painter p1, the number entry, the answer question, the step loop and
// the closing question, all on one Practice. A rule fills in what is its
// own through the data it hands its drill and the hooks of Drill.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "console/console.h"
#include "console/text.h"
#include "drill/practice.h"

namespace kestrel {

// The rows of the drill screen.
constexpr int kTextRow = 1;         // the entry prompt, then the rule text
constexpr int kReplyRow = 2;        // the closing lines; "wrong" and "correct"
                                    // of the rules for 11 and 12
constexpr int kQuestionRow = 3;     // the answers are typed here (a row
                                    // lower where the rule text takes three)
constexpr int kLowestEchoRow = 10;  // an empty answer line moves the echo
                                    // down, but never below this row
constexpr int kDigitRow = 12;       // the number as typed, and the red marks
constexpr int kCarryRow = 13;       // the green carry hints and add-five marks
constexpr int kAnswerRow = 15;      // the product, one result digit a position
// A window of kRowsInUse rows shows a drill whole: every row above, and
// the one below the lowest, where the cursor may rest.
static_assert(kAnswerRow < kRowsInUse && kLowestEchoRow < kRowsInUse);

// Position 0, the leading zero, stands at this column of the digit and
// answer rows; position i `spacing` columns further on per position.
constexpr int kPositionZeroColumn = 5;

// The one-half sign of the drill screen's character set (code page 437).
constexpr int kHalfSign = 171;

// The letters that answer the closing question in the learner's
// language, "y" and "n" in English: what the question shows, and what a
// keypad shows and sends.
const char* yesLetter();
const char* noLetter();

// Whether `key`, the answer to the closing question, ends the practice:
// the translation's own no letter in either case, and n or N; where that
// letter is not Latin, in place of n the Latin letter on its key in the
// language's usual keyboard layout, as the catalogue gives it (y, Y for
// the Ukrainian н).
bool endsPractice(int key);

// Paints one character code in one colour at one cell, through the
// practice's one-character buffer.
void p1(Practice& practice, int row, int clm, int tex, int clr);

// One cell of a hint mark on the digit row: its column counted from the
// column of the position the mark belongs to, and its character.
struct Dot {
  int offset;
  int ch;
};

// A hint mark: its cells in the order they are painted.
using Mark = std::vector<Dot>;

// The cells of several marks, painted in the order given.
Mark joined(std::initializer_list<Mark> marks);

// "(10-" left of the digit and ")" right of it.
Mark tenMinus();

// "(9-" left of the digit and ")" right of it.
Mark nineMinus();

// Where a rule reads its answers and says what it makes of them. The
// defaults are those of the rules whose "wrong" and "correct" go below
// the answer: their blanks rub out the answer's first cells.
struct Question {
  int row = kQuestionRow;       // the answer is read at (row, 1)
  const char* blank = nullptr;  // printed there before each reading, or null
  int replyRow = kQuestionRow;  // "wrong" and "correct" go from (replyRow, 1)
  // TRANSLATORS: a wrong answer, printed from row 3, column 1 (row 4 in
  // the rule for 3): the first row's 3 blanks rub out the answer, keep
  // them; "wrong" stands on the next row, at most 40 columns, padded with
  // blanks to as many columns as the translation of "correct" there.
  const char* wrong = N_("   \nwrong  ");
  // TRANSLATORS: a right answer, printed where "wrong" is: the first
  // row's 4 blanks rub out the answer, keep them; "correct" stands on
  // the next row, at most 40 columns, padded with blanks to cover the
  // translation of "wrong" there.
  const char* correct = N_("    \ncorrect");
};

// How a rule sets the frame; the defaults are what most rules do.
struct Layout {
  int maxDigits = 6;
  int spacing = 5;  // position i stands at column spacing*i + 5
  // TRANSLATORS: the number entry's prompt, at row 1, column 1 of the
  // drill screen; one row of at most 40 columns. The rule text printed
  // over it later must cover it.
  const char* entryPrompt = N_("number?(maximum of 6 digits)");
  bool sentinelAfter = false;  // crs[0] is -1, set after the entry
  bool refusesOne = false;     // the single number 1 ends the practice
  bool zeroAtLast = false;     // the last step paints a result of 0
  bool addsFive = false;       // an odd digit adds five: `odd` and its mark
  // TRANSLATORS: the end of a drill without a mistake, at row 2, column
  // 1; one row of at most 39 columns, padded with blanks to cover what
  // row 2 held (33 columns in English); the closing question follows on
  // row 3.
  const char* wellDone = N_("well done, no mistakes           \n");
  int carryHintOffset = 2;  // the carry hint's "+" stands this far right
  int addFiveOffset = 0;    // the add-five mark's "+" stands this far right
};

// The whole value of step n: what the learner has to type.
using Value = int (*)(int n, int carry, const short* crs, int first, int odd);

// The question of step n: the rule's getanswer called with the
// practice's state in the order of its parameters (one of three), which
// a rule's dosum hands the frame; returns the value it took.
using Answer = int (*)(Practice& practice, int n, int prompts);

// What the question of a step is given: the parameters of getanswer.
struct Step {
  int n;             // the position
  int prompts;       // 1: the marks are up; 0: a wrong answer shows them
  int carry;         // the carry into the step
  const short* crs;  // the digit array
  int first;         // 1 at the first step of the drill
  int odd;           // 5 for an odd digit in the rules that add five
};

// One drill on a practice. A rule makes one for each call of its dosum
// and getanswer, over its own declaration, which outlives it.
class Drill {
 public:
  virtual ~Drill() = default;
  Drill(const Drill&) = delete;
  Drill& operator=(const Drill&) = delete;

  // One whole drill, each step's question asked through `answer`;
  // returns `mistake`.
  int run(int prompts, Answer answer);

  // The question of a step, asked until its whole value is typed; after
  // each wrong answer (or a line without a number) it says so, sets
  // `mistake` and, with prompts off, paints the step's marks. Returns the
  // value it took.
  int askStep(const Step& step);

 protected:
  Drill(Practice& practice, const Layout& layout, const Question& question,
        Value value)
      : practice_(practice),
        layout_(layout),
        question_(question),
        value_(value) {}

  // p1 on this drill's practice.
  void p1(int row, int clm, int tex, int clr) {
    kestrel::p1(practice_, row, clm, tex, clr);
  }

  // 5 when the value held at position i is odd, else 0.
  short oddAt(int i) const { return practice_.crs[i] % 2 != 0 ? 5 : 0; }

  // Column of position n on the digit and answer rows.
  int col(int n) const { return kPositionZeroColumn + layout_.spacing * n; }

  // The carry hint of step n on the carry row: "+" and the carry.
  void carryHint(int n, int clr);

  // The add-five mark of position n on the carry row: "+" and "5".
  void addFive(int n, int clr);

  // Paints the cells of `mark` from the `from`th on, placed at position n.
  void paintMark(const Mark& mark, int n, int clr, std::size_t from = 0);

  // The marks a wrong answer shows with prompts off.
  virtual void wrongMarks(const Step& step) = 0;
  // With prompts on, the marks of the first step, before the rule text
  // (the frame adds the add-five mark of an odd last digit).
  virtual void upFront(int k) = 0;
  // The rule text printed once before the steps.
  virtual void ruleText() {}
  // Texts and marks at the start of step n, before its question.
  virtual void beginStep(int /*n*/, int /*prompts*/) {}
  // Marks hidden straight after the right answer of step n.
  virtual void afterRight(int /*n*/) {}
  // After the carry: this step's marks hidden and, with prompts on, the
  // next step's shown.
  virtual void moveMarks(int n, int prompts) = 0;

  Practice& practice_;

 private:
  int entry();
  void refuse();
  // The start of a step of the rules that add five for an odd digit:
  // `odd` from position n, its add-five mark shown with prompts on, and
  // the cells of the mark of position n+1 hidden.
  void beginOddStep(int n, int prompts);
  void result(int n, int e);
  int closing();

  const Layout& layout_;
  const Question& question_;
  Value value_;
};

// The rules that add the neighbour, or half of it, to the digit or to a
// multiple of it (11, 12, 6, 7, 5): one mark per step, the rule text
// printed once.
struct MarkedRule {
  Value value;  // the rule's formula
  Layout layout;
  const char* ruleText;
  // The step's digit-row mark in the order it is painted; its first cell
  // is the plus between the digit and its neighbour.
  Mark mark;
  Question question = {};
};

class MarkedDrill final : public Drill {
 public:
  MarkedDrill(Practice& practice, const MarkedRule& rule)
      : Drill(practice, rule.layout, rule.question, rule.value), rule_(rule) {}
  // The drill keeps a reference to its rule's declaration.
  MarkedDrill(Practice&, MarkedRule&&) = delete;

 protected:
  // The step's mark, the carry hint when a carry comes in, the red
  // trailing zero at the first step, the red leading zero at the last,
  // and the add-five mark for an odd digit.
  void wrongMarks(const Step& step) override;
  // The red leading zero, the plus, the red trailing zero, then the rest
  // of the mark.
  void upFront(int k) override;
  void ruleText() override;
  // This step's mark is hidden before the next step's is shown: the ½
  // of the next step may stand on a cell of this step's mark.
  void moveMarks(int n, int prompts) override;

 private:
  const MarkedRule& rule_;
};

// The rules whose steps are of three kinds (9, 8, 4, 3): the first takes
// the rightmost digit away from ten, the middle ones take the digit away
// from nine and add the neighbour (or half of it) and the carry, and the
// last works on the leftmost digit alone. Each kind has its own rule
// text, printed anew at every step, and its own hint mark.
struct StepKind {
  const char* text;
  Mark mark;
};

struct StepKindRule {
  Value value;  // the rule's formula
  Layout layout;
  StepKind firstStep;   // its mark around position k
  StepKind middleStep;  // around position n; its text stays under the last's
  StepKind lastStep;    // around position 1
  Question question = {};
};

class StepKindDrill final : public Drill {
 public:
  StepKindDrill(Practice& practice, const StepKindRule& rule)
      : Drill(practice, rule.layout, rule.question, rule.value), rule_(rule) {}
  // The drill keeps a reference to its rule's declaration.
  StepKindDrill(Practice&, StepKindRule&&) = delete;

 protected:
  // The marks of the step's kind, and the carry hint when a carry comes in.
  void wrongMarks(const Step& step) override;
  void upFront(int k) override;
  // The rule text of the step's kind: the first step's or the middle
  // steps', and at the last step the last step's printed over it.
  void beginStep(int n, int prompts) override;
  // The first step's mark goes with its right answer, and so does the
  // last step's.
  void afterRight(int n) override;
  // A middle mark goes once the next carry hint is shown, and the next
  // one comes up in its place.
  void moveMarks(int n, int prompts) override;

 private:
  const StepKindRule& rule_;
};

}  // namespace kestrel
