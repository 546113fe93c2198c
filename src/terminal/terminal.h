// The real terminal as the program's device: termios for the modes,
// terminfo (or ECMA-48 when terminfo does not know the terminal) for
// the output, signal handlers that set flags and wake the waits
// through a self-pipe. Every change it makes to the terminal or the
// process pushes its own undo; finish() runs them in reverse, and a
// crash signal or std::terminate puts the modes and the cursor back
// from data prepared ahead.
#pragma once

#include <termios.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Whether descriptor `fd` is closed.
bool isClosed(int fd);

// Opens /dev/null onto any of descriptors 0, 1 and 2 that is closed,
// so that no descriptor opened later takes their place.
void keepStandardDescriptors();

// Thrown out of any wait when the output fails other than by a closed
// pipe (a full disk, an I/O error); Terminal::outputError() says why.
struct OutputFailed {};

// One at a time: the signal handlers are the process's.
class Terminal : public Device {
 public:
  // With `lines`, the drill is told as lines of words, those of the
  // page's screen reader, for a screen reader or a braille display that
  // follows the terminal line by line: no cursor moves, no colours, and
  // the plain text as it is.
  Terminal(int inFd, int outFd, bool lines = false);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void writePlain(std::string_view text) override;
  void enterDrill() override;
  void show(const Screen& screen) override;
  int key() override;
  std::string line() override;
  void pause(int ms) override;

  // Words to stand last, on the line below the drill or after the
  // plain text, written by finish(); nothing once the output failed.
  void sayLast(std::string_view words);

  // After the last words: shows the screen, the words and `prompt`,
  // then waits for one key, so that a window that closes when the
  // program ends keeps them until the learner has read them. Keys typed
  // before are dropped; a resize shows it all again. Returns at once
  // once the input has ended or the output failed.
  void waitToClose(std::string_view prompt);

  // Shows the last screen, puts the cursor on the row below it and the
  // terminal and the process back as found. Safe to call more than
  // once; never waits long for an output that does not drain.
  void finish();

  // The errno of the write that failed, 0 while none has.
  int outputError() const { return output_.error; }

  // The terminal went away (its window closed): a hangup, not a
  // failed output.
  bool hungUp() const { return output_.hungUp; }

 private:
  enum class Mode { kFound, kKeys };
  enum class Read { kData, kTimeout, kEnd };

  void installHandlers();
  void setMode(Mode mode, bool force = false);
  std::string frame();
  std::string drillFrame();
  std::string linesFrame();
  std::string leaving();
  enum class Wait { kWritable, kSignal, kNothing };

  // Writes `bytes`, waiting whenever the output takes no more. While it
  // waits it takes signals: an interrupt throws, a stop drops the rest.
  // With `boundMs` >= 0 it takes none and gives up after that long.
  // True when all was written.
  bool send(std::string_view bytes, int boundMs = -1);
  Wait waitOutput(bool signals, int timeoutMs);
  void fail(int error);        // the output is gone, for `error`
  [[noreturn]] void hangUp();  // the terminal is gone: throws
  // Whether a read that gave nothing (`error` its errno, 0 for an end)
  // means the input terminal has gone.
  bool goneAway(int error) const;
  void flush();
  Read readInput(int timeoutMs);
  // One read of what poll found: nothing when the read is to be tried
  // again.
  std::optional<Read> takeInput();
  void takeSignals();
  void suspend(int continues);
  void updateSize();
  bool tooSmall() const;

  int in_, out_;
  bool outTerminal_;              // the output was a terminal at start
  std::optional<termios> found_;  // the input terminal's modes as found
  termios keysMode_{};
  Mode mode_ = Mode::kFound;
  Renderer renderer_;
  KeyDecoder keys_;
  Screen screen_;
  std::string pending_;                      // plain text not yet written
  std::string input_;                        // bytes read and not yet used
  std::vector<std::function<void()>> undo_;  // run in reverse by finish()
  int rows_ = 0, cols_ = 0;
  int stops_ = 0;  // how often the program has stopped itself

  // The flags, grouped by what they describe.
  // The output: whether it failed, why, and whether the terminal went
  // away; whether the last write was cut short, so that what the
  // terminal shows is not known.
  struct Output {
    bool broken = false, hungUp = false, cut = false;
    int error = 0;  // the errno of the write that failed
  } output_;
  // The input: its end was read, and an LF now ends the line a CR ended.
  struct Input {
    bool eof = false, skipLf = false;
  } reading_;
  // The plain text: the columns taken on its current row, whether what
  // it wrote so far ends a line, and whether the terminal echoes a line
  // being typed.
  struct Plain {
    int used = 0;
    bool lineStart = true, echoing = false;
  } plain_;
  // The drill screen: it has begun, a screen has been shown, the notice
  // of a too small window stands, and the whole screen is to be drawn
  // again at the next wait.
  struct Drill {
    bool on = false, hasScreen = false, noticeShown = false, redraw = false;
  } drill_;
  // The drill told as lines: on, the screen's count of writes when last
  // told, and whether a line was typed on it since; at the wait to
  // close, the words and the prompt below the drill, whether they
  // stand, and whether the drill has been left for them.
  struct Lines {
    bool on = false;
    unsigned long told = 0;
    bool answered = false;
    std::string closing;
    bool closingShown = false, left = false;
  } lines_;
};

}  // namespace kestrel
