#include "drill/drill.h"

#include <cstdio>

namespace kestrel {

short crs[9];
short carry, nextCarry, first, odd, mistake, a, c, esc;
char buffer[2];
short mult, prompts;

namespace {

// How long the refusal of the number 1 stays before the practice ends.
constexpr int kRefusalMs = 2000;

int carryOut(int e) {
  if (e > 19) return 2;
  if (e >= 10) return 1;
  return 0;
}

}  // namespace

void p1(int row, int clm, int tex, int clr) {
  _settextposition(row, clm);
  _settextcolor(clr);
  std::snprintf(buffer, sizeof buffer, "%c", tex);
  _outtext(buffer);
}

void paint(std::initializer_list<Dot> dots, int clr) {
  for (const Dot& dot : dots) p1(dot.row, dot.clm, dot.ch, clr);
}

void Drill::carryHint(int n, int clr) const {
  const int at = col(n) + layout_.carryHintOffset;
  paint({{13, at, '+'}, {13, at + 1, '0' + carry}}, clr);
}

void Drill::addFive(int n, int clr) const {
  const int at = col(n) + layout_.addFiveOffset;
  paint({{13, at, '+'}, {13, at + 1, '5'}}, clr);
}

void Drill::paintMark(const Mark& mark, int n, int clr,
                      std::size_t from) const {
  for (std::size_t i = from; i < mark.size(); ++i) {
    p1(mark[i].row, col(n) + mark[i].clm, mark[i].ch, clr);
  }
}

void Drill::beginOddStep(int n) {
  odd = oddAt(n);
  if (odd == 5 && prompts_ == 1 && n > 0) addFive(n, kGreen);
  addFive(n + 1, kHidden);
}

void Drill::stepRuleText(int n, const char* firstStep, const char* middleStep,
                         const char* lastStep) const {
  _settextposition(1, 1);
  printf("%s", first == 1 ? firstStep : middleStep);
  if (n == 0) {
    _settextposition(1, 1);
    printf("%s", lastStep);
  }
}

int Drill::entry() {
  int n = 1;
  for (;;) {
    const int ch = getch();
    const bool digit = ch >= '0' && ch <= '9' && n <= layout_.maxDigits;
    if (!digit && ch != kEnter) continue;
    crs[n] = static_cast<short>(ch);
    p1(12, col(n), crs[n], kCyan);
    ++n;
    if (ch == kEnter) break;
  }
  crs[n - 1] = '0';
  return n - 2;
}

void Drill::refuse() {
  _settextposition(12, 1);
  printf("doesn't work for one times!!!!!");
  delay(kRefusalMs);
  esc = 1;
}

void Drill::result(int n, int e) {
  const int digit = e - 10 * nextCarry;
  if (n > 0 || digit > 0 || layout_.zeroAtLast) {
    p1(15, col(n), '0' + digit, kBlue);
  }
  if (n == 0 && nextCarry > 0) p1(15, 1, '1', kBlue);
}

int Drill::closing() {
  _settextposition(2, 1);
  if (mistake == 1) {
    printf("now try to do it without any mistakes\n");
  } else {
    printf("%s", layout_.wellDone);
  }
  printf("do you wish to continue (y/n)?");
  c = static_cast<short>(getch());
  if (c == 'n' || c == 'N') esc = 1;
  return mistake;
}

int Drill::run(int prompts) {
  prompts_ = prompts;
  if (!layout_.sentinelAfter) crs[0] = '0';
  _setvideomode(1);
  printf("%s", layout_.entryPrompt);
  const int k = entry();
  if (layout_.sentinelAfter) crs[0] = -1;
  if (layout_.addsFive) odd = oddAt(k);
  if (prompts == 1) {
    upFront(k);
    if (layout_.addsFive && odd == 5) addFive(k, kGreen);
  }
  if (layout_.refusesOne && k == 1 && crs[1] == '1') {
    refuse();
    return mistake;
  }
  ruleText();
  carry = 0;
  nextCarry = 0;
  mistake = 0;
  first = 1;
  for (int n = k; n >= 0; --n) {
    beginStep(n);
    if (layout_.addsFive) beginOddStep(n);
    answer_(n, prompts_);
    const int e = value_(n, carry, crs, first, odd);
    afterRight(n);
    first = 0;
    nextCarry = static_cast<short>(carryOut(e));
    result(n, e);
    if (carry > 0) carryHint(n, kHidden);
    carry = nextCarry;
    if (n > 0 && carry > 0 && prompts == 1) carryHint(n - 1, kGreen);
    moveMarks(n);
    _settextposition(layout_.correctRow, 1);
    printf("%s", layout_.correct);
  }
  return closing();
}

Mark joined(std::initializer_list<Mark> marks) {
  Mark all;
  for (const Mark& mark : marks)
    all.insert(all.end(), mark.begin(), mark.end());
  return all;
}

Mark tenMinus() {
  return {
      {12, -4, '('}, {12, -3, '1'}, {12, -2, '0'}, {12, -1, '-'}, {12, 1, ')'}};
}

Mark nineMinus() {
  return {{12, -3, '('}, {12, -2, '9'}, {12, -1, '-'}, {12, 1, ')'}};
}

Layout halfLayout(const char* entryPrompt) {
  Layout l;
  l.entryPrompt = entryPrompt;
  l.question = {3, nullptr, 3, "   \nwrong  "};
  l.correctRow = 3;
  l.correct = "    \ncorrect    ";
  l.zeroAtLast = false;
  l.addsFive = true;
  return l;
}

Layout stepKindLayout(int row) {
  Layout l;
  l.sentinelAfter = true;
  l.refusesOne = true;
  l.zeroAtLast = false;
  l.question = {row, nullptr, row, "   \nwrong  "};
  l.correctRow = row;
  l.correct = "    \ncorrect";
  return l;
}

int MarkedDrill::askStep(int n, int prompts, int odd, int carry,
                         const short* crs, int first) const {
  ask(question(), value(n, carry, crs, first, odd), prompts, [&] {
    paintMark(mark_, n, kRed);
    if (carry > 0) carryHint(n, kGreen);
    if (first == 1) p1(12, col(n + 1), '0', kRed);
    if (n == 0) p1(12, col(0), '0', kRed);
    if (odd == 5) addFive(n, kGreen);
  });
  return 0;
}

void MarkedDrill::upFront(int k) {
  p1(12, col(0), '0', kRed);
  paintMark({mark_.front()}, k, kRed);
  p1(12, col(k + 1), '0', kRed);
  paintMark(mark_, k, kRed, 1);
}

void MarkedDrill::ruleText() {
  _settextposition(1, 1);
  printf("%s", ruleText_);
}

void MarkedDrill::moveMarks(int n) {
  paintMark(mark_, n, kHidden);
  if (n > 0 && prompts_ == 1) paintMark(mark_, n - 1, kRed);
}

int StepKindDrill::askStep(int n, int prompts, int carry, const short* crs,
                           int first, int odd) const {
  ask(question(), value(n, carry, crs, first, odd), prompts, [&] {
    if (n == 0) {
      if (carry > 0) carryHint(0, kGreen);
      paintMark(kinds_.lastMark, 1, kRed);
      return;
    }
    if (first == 0) paintMark(kinds_.middleMark, n, kRed);
    if (carry > 0) carryHint(n, kGreen);
    if (first == 1) paintMark(kinds_.firstMark, n, kRed);
    if (odd == 5) addFive(n, kGreen);
  });
  return 0;
}

void StepKindDrill::upFront(int k) { paintMark(kinds_.firstMark, k, kRed); }

void StepKindDrill::beginStep(int n) {
  stepRuleText(n, kinds_.firstText, kinds_.middleText, kinds_.lastText);
  if (n == 0 && prompts_ == 1) paintMark(kinds_.lastMark, 1, kRed);
}

void StepKindDrill::afterRight(int n) {
  if (first == 1) paintMark(kinds_.firstMark, n, kHidden);
  if (n == 0) paintMark(kinds_.lastMark, 1, kHidden);
}

void StepKindDrill::moveMarks(int n) {
  paintMark(kinds_.middleMark, n, kHidden);
  if (n > 1 && prompts_ == 1) paintMark(kinds_.middleMark, n - 1, kRed);
}

}  // namespace kestrel
