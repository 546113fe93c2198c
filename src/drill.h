// The frame every drill follows: the shared state, the cell painter p1,
// the number entry, the answer question, the step loop and the closing
// question. A rule fills in what is its own through the hooks of Drill.
#pragma once

#include <initializer_list>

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

}  // namespace kestrel
