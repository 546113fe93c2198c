// Times 11: each digit of the product is the digit plus its right-hand
// neighbour plus the carry.
#include "drill.h"
#include "rules.h"

namespace kestrel {

namespace {

Layout layout11() {
  Layout l;
  l.entryPrompt = "number?(maximum of 6 digits)\n then press enter ";
  l.question = {3, "                           ", 2, "wrong                \n"};
  l.correctRow = 2;
  l.correct = "correct                   \n";
  return l;
}

const Layout kLayout = layout11();

class Rule11 final : public Drill {
 public:
  Rule11() : Drill(kLayout) {}

 protected:
  void upFront(int k) override {
    // Digit n stands in column 5n + 5, so these are the leading zero, the plus after digit k and
    // the zero that is its neighbour.
    paint({{12, 5, '0'}, {12, 5 * k + 7, '+'}, {12, 5 * k + 10, '0'}}, kRed);
  }
  void ruleText() override {
    _settextposition(1, 1);
    printf("add the neighbour                 ");
  }
  void answer(int n) override { getanswer11(n, prompts_, carry, crs, first); }
  int expected(int n) const override { return d(n) + d(n + 1) + carry; }
  void moveMarks(int n) override {
    // The plus of step n - 1 belongs at 5(n - 1) + 7 = 5n + 2, so n = 3 moves it from column 22 to
    // 17.
    if (n > 0 && prompts_ == 1) p1(12, 5 * n + 2, '+', kRed);
    p1(12, 5 * n + 7, '+', kHidden);
  }
};

// Built on the first call, after which getanswer11 and dosum11 share it; kLayout must be
// initialised by then.
Rule11& rule() {
  static Rule11 instance;
  return instance;
}

}  // namespace

int getanswer11(int n, int prompts, int carry, short* crs, int first) {
  // Reads one place past n: '7' beside '8' with carry 1 gives 16, tens included.
  const int expected = crs[n] - '0' + crs[n + 1] - '0' + carry;
  ask(rule().question(), expected, prompts, [&] {
    p1(12, 5 * n + 7, '+', kRed);
    if (carry == 1) rule().carryHint(n, kGreen);
    if (first == 1) p1(12, 5 * n + 10, '0', kRed);
    if (n == 0) p1(12, 5, '0', kRed);
  });
  return 0;
}

int dosum11(int prompts) { return rule().run(prompts); }

}  // namespace kestrel
