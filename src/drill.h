// The frame every drill follows: the shared state, the cell painter p1,
// the number entry, the answer question, the step loop and the closing
// question. A rule fills in what is its own through the hooks of Drill.
#pragma once

#include <initializer_list>
#include <vector>

#include "console.h"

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

// The value of the digit at position i.
inline int d(int i) { return crs[i] - '0'; }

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

// How a rule sets the frame.
struct Layout {
  int maxDigits = 6;
  int spacing = 5;             // digit i stands at column spacing*i + 5
  bool sentinelAfter = false;  // crs[0] is -1, set after the entry
  bool refusesOne = false;     // the single number 1 ends the practice
  bool zeroAtLast = true;      // the last step paints a result of 0
  const char* entryPrompt = "number?(maximum of 6 digits)";
  Question question;
  int correctRow = 2;
  const char* correct = "";
  const char* wellDone = "well done, no mistakes           \n";
  int carryHintOffset = 2;  // the carry hint's "+" stands this far right
  int addFiveOffset = 0;    // the add-five mark's "+" stands this far right
};

class Drill {
 public:
  explicit Drill(const Layout& layout) : layout_(layout) {}
  virtual ~Drill() = default;

  // One whole drill; returns `mistake`.
  int run(int prompts);

  // Column of position n on the digit and answer rows.
  int col(int n) const { return layout_.spacing * n + 5; }

  // The carry hint of step n: "+" and the digit of `carry`.
  void carryHint(int n, int clr) const;

  // The add-five mark of position n: "+" and "5" on the carry row.
  void addFive(int n, int clr) const;

  const Question& question() const { return layout_.question; }

 protected:
  // After the entry: what the rule sets from the digits.
  virtual void afterEntry(int /*k*/) {}
  // With prompts on, the marks of the first step, before the rule text.
  virtual void upFront(int k) = 0;
  // The rule text printed once before the steps.
  virtual void ruleText() {}
  // Texts and marks at the start of step n, before its question.
  virtual void beginStep(int /*n*/) {}
  // The rule's getanswer for step n.
  virtual void answer(int n) = 0;
  // The whole value of step n.
  virtual int expected(int n) const = 0;
  // Marks hidden straight after the right answer of step n.
  virtual void afterRight(int /*n*/) {}
  // After the carry: this step's marks hidden and, with prompts on, the
  // next step's shown, in the rule's order.
  virtual void moveMarks(int n) = 0;

  // The start of a step of the rules that add five for an odd digit:
  // `odd` from position n, its add-five mark shown with prompts on, and
  // the cells of the mark of position n+1 hidden.
  void beginOddStep(int n);

  // The rule text of the rules whose text changes with the kind of
  // step: the first step's or the middle steps', and at the last step
  // the last step's printed over it.
  void stepRuleText(int n, const char* firstStep, const char* middleStep,
                    const char* lastStep) const;

  int prompts_ = 1;

 private:
  int entry();
  void refuse();
  void result(int n, int e);
  int closing();

  const Layout& layout_;
};

// ---- The rules for 9, 8, 4 and 3 ----------------------------------------
// Their steps are of three kinds: the first takes the rightmost digit
// away from ten, the middle ones take the digit away from nine and add
// the neighbour (or half of it) and the carry, and the last works on the
// leftmost digit alone. Each kind has its own rule text, printed anew at
// every step, and its own hint mark.

// A hint mark whose cells stand relative to a position: `clm` is the
// offset from the column of that position.
using Mark = std::vector<Dot>;

// The cells of several marks, painted in the order given.
Mark joined(std::initializer_list<Mark> marks);

// "(10-" left of the digit and ")" right of it.
Mark tenMinus();

// "(9-" left of the digit and ")" right of it.
Mark nineMinus();

// What such a rule is made of besides its layout.
struct StepKinds {
  const char* firstText;   // rule text of the first step
  const char* middleText;  // of the middle steps, and under the last's
  const char* lastText;    // of the last step
  Mark firstMark;          // around position k, at the first step
  Mark middleMark;         // around position n, at a middle step
  Mark lastMark;           // around position 1, at the last step
  bool addsFive;           // an odd digit adds five: `odd` and its mark
  // The whole value of step n.
  int (*value)(int n, int carry, const short* crs, int first, int odd);
  // The rule's getanswer, its parameters brought to one order.
  int (*answer)(int n, int prompts, int carry, short* crs, int first, int odd);
};

// The answer hook of a rule whose getanswer takes no `odd`.
template <int (*getanswer)(int n, int prompts, int carry, short* crs,
                           int first)>
int withoutOdd(int n, int prompts, int carry, short* crs, int first,
               int /*odd*/) {
  return getanswer(n, prompts, carry, crs, first);
}

// The frame settings these rules share: the sentinel -1 after the entry,
// the refusal of 1, no 0 painted by the last step, answers read on
// `row` and the wrong and correct texts printed there.
Layout stepKindLayout(int row);

class StepKindDrill final : public Drill {
 public:
  StepKindDrill(const Layout& layout, const StepKinds& kinds)
      : Drill(layout), kinds_(kinds) {}

  // The question of step n: asks until the step's value is typed; with
  // prompts off a wrong answer paints the marks of the step's kind.
  void askStep(int n, int prompts, int carry, short* crs, int first,
               int odd) const;

 protected:
  void afterEntry(int k) override;
  void upFront(int k) override;
  void beginStep(int n) override;
  void answer(int n) override;
  int expected(int n) const override;
  void afterRight(int n) override;
  void moveMarks(int n) override;

 private:
  void paintMark(const Mark& mark, int at, int clr) const;

  const StepKinds& kinds_;
};

// ---- Drills whose step mark is one list of cells (12, 6, 7 and 5) ----

// The one-half sign of the drill screen's character set (code page 437).
constexpr int kHalfSign = 171;

// What such a rule gives the frame; the rest is the frame's.
struct MarkedRule {
  Layout layout;
  const char* ruleText;  // printed once at (1, 1), both its rows
  // The step's digit-row mark, relative to the step's digit, in the
  // order it is painted; the first cell is the plus between the digit
  // and its neighbour.
  Mark mark;
  // The whole value of step n.
  int (*value)(int n, int carry, int odd, const short* crs);
  // Calls the rule's getanswer for step n.
  void (*answer)(int n, int prompts);
  bool addsFive = true;  // `odd` and the add-five mark for an odd digit
};

// The answer hook of a rule that adds five, over its getanswer.
template <int (*getanswer)(int n, int prompts, int odd, int carry, short* crs,
                           int first)>
void answerOdd(int n, int prompts) {
  getanswer(n, prompts, odd, carry, crs, first);
}

// The layout of the rules that add half the neighbour (6, 7, 5): the
// answer read at (3, 1) over what row 3 holds, "wrong" and "correct"
// printed from (3, 1) onto row 4, and no 0 painted for the last step.
Layout halfLayout(const char* entryPrompt);

class MarkedDrill : public Drill {
 public:
  explicit MarkedDrill(const MarkedRule& rule)
      : Drill(rule.layout), rule_(rule) {}

  // The question of step n, asked until its value is typed.
  void askStep(int n, int prompts, int odd, int carry, const short* crs,
               int first) const;

 protected:
  void afterEntry(int k) override;
  // The red leading zero, the plus, the red trailing zero, the rest of
  // the mark, then the add-five mark when the last digit is odd.
  void upFront(int k) override;
  void ruleText() override;
  void beginStep(int n) override;
  void answer(int n) override { rule_.answer(n, prompts_); }
  int expected(int n) const override;
  // This step's mark is hidden before the next step's is shown: the ½
  // of the next step may stand on a cell of this step's mark.
  void moveMarks(int n) override;

 private:
  // The marks a wrong answer at step n shows with prompts off: the step's
  // mark, the carry hint when a carry comes in, the red trailing zero at
  // the first step, the red leading zero at the last, and the add-five
  // mark for an odd digit.
  void wrongMarks(int n, int carry, int first, int odd) const;
  // Paints the cells of the mark of step n, from `from` on, in order.
  void stepMark(int n, int clr, std::size_t from = 0) const;

  const MarkedRule& rule_;
};

// ---- end of the drills whose step mark is one list of cells ----

}  // namespace kestrel
