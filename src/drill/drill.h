// The frame every drill follows: the shared state, the cell painter p1,
// the number entry, the answer question, the step loop and the closing
// question. A rule fills in what is its own through the hooks of Drill.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "console/console.h"

namespace kestrel {

// Shared state of the drills and the practice flow.
extern short crs[9];
extern short carry, nextCarry, first, odd, mistake, a, c, esc;
extern char buffer[2];
extern short mult, prompts;

// Text-mode colours of the drill screen.
constexpr int kHidden = 0;  // black on black: a hidden mark
constexpr int kBlue = 1;    // result digits
constexpr int kGreen = 2;   // carry-row marks
constexpr int kCyan = 3;    // the number as typed
constexpr int kRed = 4;     // digit-row marks

// Paints one character code in one colour at one cell.
void p1(int row, int clm, int tex, int clr);

// One cell of a hint mark.
struct Dot {
  int row, clm, ch;
};

// Paints the cells of a mark in order; colour kHidden hides it.
void paint(std::initializer_list<Dot> dots, int clr);

// 5 when the value held at position i is odd, else 0.
inline short oddAt(int i) { return crs[i] % 2 != 0 ? 5 : 0; }

// Where the answer is read and where a wrong answer is said.
struct Question {
  int row;            // the answer is read at (row, 1)
  const char* blank;  // printed at (row, 1) before each reading, or null
  int wrongRow;       // the wrong text is printed at (wrongRow, 1)
  const char* wrong;
};

// Asks until the typed number equals `expected`; after each wrong
// answer (or a line without a number) says so, sets `mistake` and, with
// prompts off, paints the step's marks through `wrongMarks`.
template <class Marks>
void ask(const Question& q, int expected, int prompts, Marks&& wrongMarks) {
  for (;;) {
    if (q.blank != nullptr) {
      _settextposition(q.row, 1);
      printf("%s", q.blank);
    }
    _settextposition(q.row, 1);
    if (scanf("%d", &a) == 1 && a == expected) return;
    _settextposition(q.wrongRow, 1);
    printf("%s", q.wrong);
    mistake = 1;
    if (prompts == 0) wrongMarks();
  }
}

// A hint mark: its cells in the order they are painted, each column
// counted from the column of the position the mark belongs to.
using Mark = std::vector<Dot>;

// The cells of several marks, painted in the order given.
Mark joined(std::initializer_list<Mark> marks);

// "(10-" left of the digit and ")" right of it.
Mark tenMinus();

// "(9-" left of the digit and ")" right of it.
Mark nineMinus();

// The one-half sign of the drill screen's character set (code page 437).
constexpr int kHalfSign = 171;

// The whole value of step n: what the learner has to type.
using Value = int (*)(int n, int carry, const short* crs, int first, int odd);

// Calls the rule's getanswer for step n with its own parameters, which
// the rules take in one of three orders.
using Answer = void (*)(int n, int prompts);

template <int (*getanswer)(int n, int prompts, int carry, short* crs,
                           int first)>
void answerBy(int n, int prompts) {
  getanswer(n, prompts, carry, crs, first);
}

template <int (*getanswer)(int n, int prompts, int odd, int carry, short* crs,
                           int first)>
void answerBy(int n, int prompts) {
  getanswer(n, prompts, odd, carry, crs, first);
}

template <int (*getanswer)(int n, int prompts, int carry, short* crs, int first,
                           int odd)>
void answerBy(int n, int prompts) {
  getanswer(n, prompts, carry, crs, first, odd);
}

// How a rule sets the frame.
struct Layout {
  int maxDigits = 6;
  int spacing = 5;             // digit i stands at column spacing*i + 5
  bool sentinelAfter = false;  // crs[0] is -1, set after the entry
  bool refusesOne = false;     // the single number 1 ends the practice
  bool zeroAtLast = true;      // the last step paints a result of 0
  bool addsFive = false;       // an odd digit adds five: `odd` and its mark
  const char* entryPrompt = "number?(maximum of 6 digits)";
  Question question;
  int correctRow = 2;
  const char* correct = "";
  const char* wellDone = "well done, no mistakes           \n";
  int carryHintOffset = 2;  // the carry hint's "+" stands this far right
  int addFiveOffset = 0;    // the add-five mark's "+" stands this far right
};

// The rules that add half the neighbour (6, 7, 5): the answer read at
// (3, 1) over what row 3 holds, "wrong" and "correct" printed from (3, 1)
// onto row 4, no 0 painted for the last step, and five added for an odd
// digit.
Layout halfLayout(const char* entryPrompt);

// The rules whose steps are of three kinds (9, 8, 4, 3): the sentinel
// -1 after the entry, the refusal of 1, no 0 painted by the last step,
// answers read on `row` and the wrong and correct texts printed there.
Layout stepKindLayout(int row);

class Drill {
 public:
  Drill(const Layout& layout, Value value, Answer answer)
      : layout_(layout), value_(value), answer_(answer) {}
  virtual ~Drill() = default;

  // One whole drill; returns `mistake`.
  int run(int prompts);

  // Column of position n on the digit and answer rows.
  int col(int n) const { return layout_.spacing * n + 5; }

  // The carry hint of step n: "+" and the digit of `carry`.
  void carryHint(int n, int clr) const;

  // The add-five mark of position n: "+" and "5" on the carry row.
  void addFive(int n, int clr) const;

  // Paints the cells of `mark` from the `from`th on, placed at position n.
  void paintMark(const Mark& mark, int n, int clr, std::size_t from = 0) const;

  const Question& question() const { return layout_.question; }

 protected:
  // With prompts on, the marks of the first step, before the rule text
  // (the frame adds the add-five mark of an odd last digit).
  virtual void upFront(int k) = 0;
  // The rule text printed once before the steps.
  virtual void ruleText() {}
  // Texts and marks at the start of step n, before its question.
  virtual void beginStep(int /*n*/) {}
  // Marks hidden straight after the right answer of step n.
  virtual void afterRight(int /*n*/) {}
  // After the carry: this step's marks hidden and, with prompts on, the
  // next step's shown.
  virtual void moveMarks(int n) = 0;

  // The rule text of the rules whose text changes with the kind of
  // step: the first step's or the middle steps', and at the last step
  // the last step's printed over it.
  void stepRuleText(int n, const char* firstStep, const char* middleStep,
                    const char* lastStep) const;

  // The whole value of step n with the given carry, first and odd.
  int value(int n, int carry, const short* crs, int first, int odd) const {
    return value_(n, carry, crs, first, odd);
  }

  int prompts_ = 1;

 private:
  int entry();
  void refuse();
  // The start of a step of the rules that add five for an odd digit:
  // `odd` from position n, its add-five mark shown with prompts on, and
  // the cells of the mark of position n+1 hidden.
  void beginOddStep(int n);
  void result(int n, int e);
  int closing();

  const Layout& layout_;
  Value value_;
  Answer answer_;
};

// The rules that add the neighbour, or half of it, to the digit or to a
// multiple of it (11, 12, 6, 7, 5): one mark per step, the rule text
// printed once.
class MarkedDrill final : public Drill {
 public:
  // `mark` is the step's digit-row mark in the order it is painted; its
  // first cell is the plus between the digit and its neighbour.
  MarkedDrill(const Layout& layout, const char* ruleText, const Mark& mark,
              Value value, Answer answer)
      : Drill(layout, value, answer), ruleText_(ruleText), mark_(mark) {}

  // The question of step n, asked until its value is typed; with prompts
  // off a wrong answer shows the step's mark, the carry hint when a
  // carry comes in, the red trailing zero at the first step, the red
  // leading zero at the last, and the add-five mark for an odd digit.
  // Returns 0, as the rules' getanswer do.
  int askStep(int n, int prompts, int odd, int carry, const short* crs,
              int first) const;

 protected:
  // The red leading zero, the plus, the red trailing zero, then the rest
  // of the mark.
  void upFront(int k) override;
  void ruleText() override;
  // This step's mark is hidden before the next step's is shown: the ½
  // of the next step may stand on a cell of this step's mark.
  void moveMarks(int n) override;

 private:
  const char* ruleText_;
  const Mark& mark_;
};

// The rules whose steps are of three kinds (9, 8, 4, 3): the first takes
// the rightmost digit away from ten, the middle ones take the digit away
// from nine and add the neighbour (or half of it) and the carry, and the
// last works on the leftmost digit alone. Each kind has its own rule
// text, printed anew at every step, and its own hint mark.
struct StepKinds {
  const char* firstText;   // rule text of the first step
  const char* middleText;  // of the middle steps, and under the last's
  const char* lastText;    // of the last step
  Mark firstMark;          // around position k, at the first step
  Mark middleMark;         // around position n, at a middle step
  Mark lastMark;           // around position 1, at the last step
};

class StepKindDrill final : public Drill {
 public:
  StepKindDrill(const Layout& layout, const StepKinds& kinds, Value value,
                Answer answer)
      : Drill(layout, value, answer), kinds_(kinds) {}

  // The question of step n: asks until the step's value is typed; with
  // prompts off a wrong answer paints the marks of the step's kind.
  // Returns 0, as the rules' getanswer do.
  int askStep(int n, int prompts, int carry, const short* crs, int first,
              int odd) const;

 protected:
  void upFront(int k) override;
  void beginStep(int n) override;
  // The first step's mark goes with its right answer, and so does the
  // last step's.
  void afterRight(int n) override;
  // A middle mark goes once the next carry hint is shown, and the next
  // one comes up in its place.
  void moveMarks(int n) override;

 private:
  const StepKinds& kinds_;
};

}  // namespace kestrel
