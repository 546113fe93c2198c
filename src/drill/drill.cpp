#include "drill/drill.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "console/charset.h"
#include "console/text.h"

namespace kestrel {

namespace {

// How long the refusal of the number 1 stays before the practice ends.
constexpr int kRefusalMs = 2000;

int carryOut(int e) {
  if (e > 19) return 2;
  if (e >= 10) return 1;
  return 0;
}

// The first character of a UTF-8 text, or 0 for none (or a damaged one).
int firstCharacter(std::string_view text) {
  if (text.empty()) return 0;
  const char32_t ch = characterAt(text, 0).ch;
  return ch == kReplacement ? 0 : static_cast<int>(ch);
}

// The other case of a letter of the alphabets the catalogues use (Latin,
// Greek, Cyrillic), or the letter itself; the C library's own mapping
// follows the locale, which the closing question must not depend on.
int otherCase(int c) {
  // A range of letters and how its cases pair: by a shift, or even
  // with odd (the lower case after the upper, or before it).
  enum Pairing { kShift, kEvenOdd, kOddEven };
  struct Letters {
    int first, last;
    Pairing pairing;
    int shift;
  };
  static constexpr Letters kLetters[] = {
      {'A', 'Z', kShift, 0x20},      {'a', 'z', kShift, -0x20},
      {0xc0, 0xde, kShift, 0x20},    {0xe0, 0xfe, kShift, -0x20},
      {0x100, 0x137, kEvenOdd, 0},   {0x139, 0x148, kOddEven, 0},
      {0x14a, 0x177, kEvenOdd, 0},   {0x179, 0x17e, kOddEven, 0},
      {0x391, 0x3a9, kShift, 0x20},  {0x3b1, 0x3c9, kShift, -0x20},
      {0x400, 0x40f, kShift, 0x50},  {0x410, 0x42f, kShift, 0x20},
      {0x430, 0x44f, kShift, -0x20}, {0x450, 0x45f, kShift, -0x50},
      {0x460, 0x481, kEvenOdd, 0},   {0x48a, 0x4bf, kEvenOdd, 0},
  };
  // Signs amid the ranges: ×, ÷ and the gap of the Greek capitals.
  if (c == 0xd7 || c == 0xf7 || c == 0x3a2 || c == 0x3c2) return c;
  for (const Letters& l : kLetters) {
    if (c < l.first || c > l.last) continue;
    if (l.pairing == kShift) return c + l.shift;
    const bool upper = (c % 2 == 0) == (l.pairing == kEvenOdd);
    return upper ? c + 1 : c - 1;
  }
  return c;
}

}  // namespace

const char* yesLetter() {
  // TRANSLATORS: the letter that answers yes to "do you wish to continue
  // (y/n)?", as the translated question shows it: one letter.
  return C_("closing question", "y");
}

const char* noLetter() {
  // TRANSLATORS: the letter that answers no to "do you wish to continue
  // (y/n)?" and ends the practice, as the translated question shows it:
  // one letter, which ends it in either case.
  return C_("closing question", "n");
}

namespace {

// Whether `c` is a letter of the Latin alphabets (with or without
// marks), which a keyboard of that language types without a layout of
// another script.
bool isLatin(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xc0 && c < 0x250 && c != 0xd7 && c != 0xf7) ||
         (c >= 0x1e00 && c <= 0x1eff);
}

// The Latin letter, lower case, that ends the practice besides the
// catalogue's own: n where the no letter is Latin (or there is none);
// else the letter on the no letter's key in the language's usual
// layout, as the catalogue gives it, or n where it gives none that is
// one letter a to z.
int latinNoKey(int no) {
  if (no == 0 || isLatin(no)) return 'n';
  // TRANSLATORS: the Latin letter on the key that types your no letter
  // (of "closing question") in your language's usual keyboard layout,
  // so that a keyboard left in its Latin layout answers as its keys
  // read: "y" where the no letter is on the key of Y. Your no letter
  // itself where it is a Latin one.
  const std::string_view key = C_("closing question key", "n");
  if (key.size() != 1) return 'n';
  const char c = key[0];
  if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  return c >= 'a' && c <= 'z' ? c : 'n';
}

}  // namespace

bool endsPractice(int key) {
  const int no = firstCharacter(noLetter());
  if (no != 0 && (key == no || key == otherCase(no))) return true;
  const int latin = latinNoKey(no);
  return key == latin || key == otherCase(latin);
}

void p1(Practice& practice, int row, int clm, int tex, int clr) {
  _settextposition(row, clm);
  _settextcolor(clr);
  // The rules paint by code page 437 codes (171 the half sign); the
  // console takes the character in UTF-8.
  std::string text;
  appendUtf8(fromCodePage(static_cast<unsigned char>(tex)), text);
  std::snprintf(practice.buffer, sizeof practice.buffer, "%s", text.c_str());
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
  // TRANSLATORS: the refusal of the number 1 by the rules for 9, 8, 4
  // and 3, at row 12, column 1 of the drill screen, over the number;
  // one line of at most 39 columns.
  printf("%s", _("doesn't work for one times!!!!!"));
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
    printf("%s", _(question_.wrong));
    practice_.mistake = 1;
    if (step.prompts == 0) wrongMarks(step);
  }
}

int Drill::closing() {
  _settextposition(kReplyRow, 1);
  if (practice_.mistake == 1) {
    // TRANSLATORS: the end of a drill with a mistake, at row 2, column 1
    // of the drill screen; the closing question follows on row 3. One
    // line of at most 39 columns; pad it with blanks to cover the
    // longest text row 2 held (the rule texts' second rows, "correct").
    printf("%s", _("now try to do it without any mistakes\n"));
  } else {
    printf("%s", _(layout_.wellDone));
  }
  // TRANSLATORS: the closing question, on row 3 (row 4 in the rule for
  // 5), column 1; one line of at most 39 columns. Show in it the letters
  // of "y" and "n" in the context "closing question" as you translate
  // them, in place of y/n.
  printf("%s", _("do you wish to continue (y/n)?"));
  practice_.c = static_cast<short>(getch());
  if (endsPractice(practice_.c)) {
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
  printf("%s", _(layout_.entryPrompt));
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
    printf("%s", _(question_.correct));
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
  printf("%s", _(rule_.ruleText));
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
  printf("%s", _(practice_.first == 1 ? rule_.firstStep.text
                                      : rule_.middleStep.text));
  if (n == 0) {
    _settextposition(kTextRow, 1);
    printf("%s", _(rule_.lastStep.text));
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
