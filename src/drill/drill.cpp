#include "drill/drill.h"

#include <cstdio>

namespace kestrel {

namespace {

// How long the refusal of the number 1 stays before the practice ends.
constexpr int kRefusalMs = 2000;

int carryOut(int e) {
  if (e > 19) return 2;
  if (e >= 10) return 1;
  return 0;
}

}  // namespace

void p1(Practice& practice, int row, int clm, int tex, int clr) {
  _settextposition(row, clm);
  _settextcolor(clr);
  std::snprintf(practice.buffer, sizeof practice.buffer, "%c", tex);
  _outtext(practice.buffer);
}

void Drill::carryHint(int n, int clr) {
  const int at = col(n) + layout_.carryHintOffset;
  p1(kCarryRow, at, '+', clr);
  p1(kCarryRow, at + 1, '0' + practice_.carry, clr);
}

void Drill::addFive(int n, int clr) {
  const int at = col(n) + layout_.addFiveOffset;
  p1(kCarryRow, at, '+', clr);
  p1(kCarryRow, at + 1, '5', clr);
}

void Drill::paintMark(const Mark& mark, int n, int clr, std::size_t from) {
  for (std::size_t i = from; i < mark.size(); ++i) {
    p1(kDigitRow, col(n) + mark[i].offset, mark[i].ch, clr);
  }
}

void Drill::beginOddStep(int n, int prompts) {
  practice_.odd = oddAt(n);
  if (practice_.odd == 5 && prompts == 1 && n > 0) addFive(n, kGreen);
  addFive(n + 1, kHidden);
}

int Drill::entry() {
  int n = 1;
  for (;;) {
    const int ch = getch();
    const bool digit = ch >= '0' && ch <= '9' && n <= layout_.maxDigits;
    if (!digit && ch != kEnter) continue;
    practice_.crs[n] = static_cast<short>(ch);
    p1(kDigitRow, col(n), practice_.crs[n], kCyan);
    ++n;
    if (ch == kEnter) break;
  }
  // The Enter stored last, at n - 1, becomes the trailing zero; the k
  // digits stand before it, from crs[1] on, so k is n - 2.
  practice_.crs[n - 1] = '0';
  return n - 2;
}

void Drill::refuse() {
  _settextposition(kDigitRow, 1);
  printf("doesn't work for one times!!!!!");
  delay(kRefusalMs);
  practice_.esc = 1;
  practice_.ending = Ending::kRefused;
}

void Drill::result(int n, int e) {
  const int digit = e - 10 * practice_.nextCarry;
  if (n > 0 || digit > 0 || layout_.zeroAtLast) {
    p1(kAnswerRow, col(n), '0' + digit, kBlue);
  }
  // A carry out of the last step is the product's first digit, one more
  // than there are positions: it stands at column 1, left of position 0.
  if (n == 0 && practice_.nextCarry > 0) p1(kAnswerRow, 1, '1', kBlue);
}

int Drill::askStep(const Step& step) {
  const int e = value_(step.n, step.carry, step.crs, step.first, step.odd);
  for (;;) {
    if (question_.blank != nullptr) {
      _settextposition(question_.row, 1);
      printf("%s", question_.blank);
    }
    _settextposition(question_.row, 1);
    if (scanf("%d", &practice_.a) == 1 && practice_.a == e) return e;
    _settextposition(question_.replyRow, 1);
    printf("%s", question_.wrong);
    practice_.mistake = 1;
    if (step.prompts == 0) wrongMarks(step);
  }
}

int Drill::closing() {
  _settextposition(kReplyRow, 1);
  if (practice_.mistake == 1) {
    printf("now try to do it without any mistakes\n");
  } else {
    printf("%s", layout_.wellDone);
  }
  printf("do you wish to continue (y/n)?");
  practice_.c = static_cast<short>(getch());
  if (practice_.c == 'n' || practice_.c == 'N') {
    practice_.esc = 1;
    practice_.ending = Ending::kAnswered;
  }
  return practice_.mistake;
}

// The order of painting below is what the learner sees: each mark is
// shown or hidden at its moment of the step.
int Drill::run(int prompts, Answer answer) {
  // A clean drill screen, the sentinel, and the number typed in.
  if (!layout_.sentinelAfter) practice_.crs[0] = '0';
  _setvideomode(1);
  setLowestEchoRow(kLowestEchoRow);
  printf("%s", layout_.entryPrompt);
  const int k = entry();
  if (layout_.sentinelAfter) practice_.crs[0] = -1;
  if (layout_.addsFive) practice_.odd = oddAt(k);
  // With prompts on, the first step's marks before anything else.
  if (prompts == 1) {
    upFront(k);
    if (layout_.addsFive && practice_.odd == 5) addFive(k, kGreen);
  }
  // A rule that cannot work on the single 1 ends the practice here.
  if (layout_.refusesOne && k == 1 && practice_.crs[1] == '1') {
    refuse();
    return practice_.mistake;
  }
  // The rule text, and no carry, no mistake yet, the first step next.
  ruleText();
  practice_.carry = 0;
  practice_.nextCarry = 0;
  practice_.mistake = 0;
  practice_.first = 1;
  // One step per position, from the rightmost digit to the leading zero.
  for (int n = k; n >= 0; --n) {
    // The step's texts and marks, then its question until it is right.
    beginStep(n, prompts);
    if (layout_.addsFive) beginOddStep(n, prompts);
    const int e = answer(practice_, n, prompts);
    afterRight(n);
    practice_.first = 0;
    // The carry out and the result digit on the answer row.
    practice_.nextCarry = static_cast<short>(carryOut(e));
    result(n, e);
    // The step's carry hint goes; the next step's, then its marks, come.
    if (practice_.carry > 0) carryHint(n, kHidden);
    practice_.carry = practice_.nextCarry;
    if (n > 0 && practice_.carry > 0 && prompts == 1) carryHint(n - 1, kGreen);
    moveMarks(n, prompts);
    // Last, the step is said to be right.
    _settextposition(question_.replyRow, 1);
    printf("%s", question_.correct);
  }
  return closing();
}

Mark joined(std::initializer_list<Mark> marks) {
  Mark all;
  for (const Mark& mark : marks) {
    all.insert(all.end(), mark.begin(), mark.end());
  }
  return all;
}

Mark tenMinus() {
  return {{-4, '('}, {-3, '1'}, {-2, '0'}, {-1, '-'}, {1, ')'}};
}

Mark nineMinus() { return {{-3, '('}, {-2, '9'}, {-1, '-'}, {1, ')'}}; }

void MarkedDrill::wrongMarks(const Step& step) {
  paintMark(rule_.mark, step.n, kRed);
  if (step.carry > 0) carryHint(step.n, kGreen);
  if (step.first == 1) p1(kDigitRow, col(step.n + 1), '0', kRed);
  if (step.n == 0) p1(kDigitRow, col(0), '0', kRed);
  if (step.odd == 5) addFive(step.n, kGreen);
}

void MarkedDrill::upFront(int k) {
  p1(kDigitRow, col(0), '0', kRed);
  paintMark({rule_.mark.front()}, k, kRed);
  p1(kDigitRow, col(k + 1), '0', kRed);
  paintMark(rule_.mark, k, kRed, 1);
}

void MarkedDrill::ruleText() {
  _settextposition(kTextRow, 1);
  printf("%s", rule_.ruleText);
}

void MarkedDrill::moveMarks(int n, int prompts) {
  paintMark(rule_.mark, n, kHidden);
  if (n > 0 && prompts == 1) paintMark(rule_.mark, n - 1, kRed);
}

void StepKindDrill::wrongMarks(const Step& step) {
  if (step.n == 0) {
    if (step.carry > 0) carryHint(0, kGreen);
    paintMark(rule_.lastStep.mark, 1, kRed);
    return;
  }
  if (step.first == 0) paintMark(rule_.middleStep.mark, step.n, kRed);
  if (step.carry > 0) carryHint(step.n, kGreen);
  if (step.first == 1) paintMark(rule_.firstStep.mark, step.n, kRed);
  if (step.odd == 5) addFive(step.n, kGreen);
}

void StepKindDrill::upFront(int k) { paintMark(rule_.firstStep.mark, k, kRed); }

void StepKindDrill::beginStep(int n, int prompts) {
  _settextposition(kTextRow, 1);
  printf("%s",
         practice_.first == 1 ? rule_.firstStep.text : rule_.middleStep.text);
  if (n == 0) {
    _settextposition(kTextRow, 1);
    printf("%s", rule_.lastStep.text);
    if (prompts == 1) paintMark(rule_.lastStep.mark, 1, kRed);
  }
}

void StepKindDrill::afterRight(int n) {
  if (practice_.first == 1) paintMark(rule_.firstStep.mark, n, kHidden);
  if (n == 0) paintMark(rule_.lastStep.mark, 1, kHidden);
}

void StepKindDrill::moveMarks(int n, int prompts) {
  paintMark(rule_.middleStep.mark, n, kHidden);
  if (n > 1 && prompts == 1) paintMark(rule_.middleStep.mark, n - 1, kRed);
}

}  // namespace kestrel
