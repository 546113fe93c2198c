// The real terminal as the program's device: termios for the modes,
// terminfo (or ECMA-48 when terminfo does not know the terminal) for
// the output, a self-pipe for the signals that must reach a wait.
// Everything it changes is undone in finish().
#pragma once

#include <termios.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/device.h"
#include "console/screen.h"
#include "terminal/decoder.h"
#include "terminal/renderer.h"

namespace kestrel {

// The charset of the user's locale (LC_ALL, LC_CTYPE, LANG).
std::string localeCodeset();

// The terminal type (TERM) when `outFd` is a terminal that cannot show
// the drill screen, since it cannot place the cursor; "" when it can.
// Output that is no terminal (a pipe, a file) takes the drill's bytes
// whatever TERM says.
std::string cursorlessTerminal(int outFd);

class Terminal : public Device {
 public:
  Terminal(int inFd, int outFd);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void writePlain(std::string_view text) override;
  void enterDrill() override;
  void show(const Screen& screen) override;
  int key() override;
  std::string line() override;
  void pause(int ms) override;

  // Shows the last screen, puts the cursor on the row below it and the
  // terminal back as found. Safe to call more than once.
  void finish();

 private:
  enum class Mode { kFound, kKeys };
  enum class Read { kData, kTimeout, kEnd };

  void setMode(Mode mode, bool force = false);
  std::string frame();
  void send(const std::string& bytes);
  void flush();
  Read readInput(int timeoutMs);
  void handleSignals();
  void suspend();
  void resume();
  void updateSize();
  bool tooSmall() const;

  int in_, out_;
  std::optional<termios> found_;  // the input terminal's modes as found
  termios keysMode_{};
  Mode mode_ = Mode::kFound;
  Renderer renderer_;
  KeyDecoder keys_;
  Screen screen_;
  std::string pending_;  // plain text not yet written
  std::string input_;    // bytes read and not yet used
  int rows_ = 0, cols_ = 0;
  bool drill_ = false, hasScreen_ = false, noticeShown_ = false;
  bool eof_ = false, skipLf_ = false, broken_ = false, finished_ = false;
};

}  // namespace kestrel
