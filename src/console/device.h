// What the console needs from the machine: keys, typed lines in the
// terminal's own line mode, showing the drill screen, plain output and
// a pause. The real terminal is one implementation, a scripted
// keyboard for tests another.
#pragma once

#include <string>
#include <string_view>

#include "console/key.h"
#include "console/screen.h"

namespace kestrel {

// Thrown out of any wait when the keyboard is closed (end of input).
struct InputClosed {};

// Thrown out of any wait when the program is asked to stop at once
// (Ctrl-C, SIGTERM, SIGHUP); `signal` is the signal's number.
struct Interrupted {
  int signal;
};

class Device {
 public:
  virtual ~Device() = default;

  // Plain output, before the first drill screen: the introduction and
  // the multiplier question. Kept until the next wait or the end.
  virtual void writePlain(std::string_view text) = 0;

  // The drill screen from now on: the next show clears the whole
  // terminal first.
  virtual void enterDrill() = 0;

  // The screen as it is to be seen; shown at the next wait or at the end.
  virtual void show(const Screen& screen) = 0;

  // Waits for one key: a character's code point (ASCII or beyond),
  // kEnter, kBackspace, kEscape or kNoKey.
  virtual int key() = 0;

  // Waits for one line typed in the terminal's own line mode (echoed
  // and edited by the terminal), without its line end.
  virtual std::string line() = 0;

  // Waits about `ms` milliseconds.
  virtual void pause(int ms) = 0;
};

}  // namespace kestrel
