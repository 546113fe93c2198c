// The practice's state as one value, under the names the program has
// always given it, and the guard that runs a practice on a device.
#pragma once

#include "console/console.h"
#include "console/device.h"

namespace kestrel {

// Why the practice ended, as the learner is told at the end.
enum class Ending {
  kNone,      // not yet, or the input ended (a hangup)
  kDone,      // the rule done twice in a row without a mistake
  kAnswered,  // n or N at the closing question
  kStopped,   // Ctrl-C, or the page's Stop
  kRefused,   // the number 1, which rules 9, 8, 4 and 3 refuse
};

// Everything the drills and the practice flow keep between one step,
// one drill or one key and the next. A fresh practice is Practice{}.
struct Practice {
  short crs[9] = {};    // the digit array: sentinel, the digits, trailing zero
  short carry = 0;      // the carry into the step
  short nextCarry = 0;  // the carry out of the step
  short first = 0;      // 1 at the first step of a drill
  short odd = 0;        // 5 for an odd digit in the rules that add five
  short mistake = 0;    // 1 once an answer of the drill was wrong
  short a = 0;          // the answer last typed
  short c = 0;          // the key that answered the closing question
  short esc = 0;        // 1 once the practice is to end
  char buffer[5] = {};  // the one-character text p1 writes, in UTF-8
  short mult = 0;       // the multiplier
  short prompts = 0;    // 1 while the marks come before each question
  Ending ending = Ending::kNone;
};

// A practice on a device: a fresh Practice, and the console attached to
// the device (and reset) for as long as the guard lives, detached again
// on every way out, exceptions included.
class PracticeSession {
 public:
  explicit PracticeSession(Device& device) { attach(&device); }
  ~PracticeSession() { attach(nullptr); }
  PracticeSession(const PracticeSession&) = delete;
  PracticeSession& operator=(const PracticeSession&) = delete;

  Practice practice;
};

}  // namespace kestrel
