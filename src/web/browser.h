// The browser page as the program's device: the renderer's ECMA-48
// bytes go to the page's terminal (xterm.js), the bytes it delivers go
// through the key decoder, and the page's own line discipline echoes
// and edits the typed lines of the plain part. Pure: the page comes in
// through a Port, so the device runs in tests as well as in the page.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/device.h"
#include "console/screen.h"
#include "terminal/decoder.h"
#include "terminal/renderer.h"

namespace kestrel {

// What the page offers the device.
class Port {
 public:
  virtual ~Port() = default;

  // Hands bytes to the page's terminal, as one write.
  virtual void write(std::string_view bytes) = 0;

  // Waits until the keyboard delivers, at most `timeoutMs` (-1: for as
  // long as it takes; 0: only while the page takes its turn, painting
  // and taking keys), and returns one delivery: the bytes of one key,
  // or of one paste; "" when the time ran out first.
  virtual std::string wait(int timeoutMs) = 0;

  // Whether a delivery may be waiting already, to be taken without
  // giving the page a turn first; a port that cannot tell says so.
  virtual bool ready() { return true; }

  // Hands the page words for a screen reader, after the write of what
  // they tell: what changed at this wait, and the whole screen as it
  // reads now.
  virtual void say(std::string_view changed, std::string_view whole) = 0;
};

// The sizes of the page's box: plain text in 80 columns, or as few as
// the drill screen's 40 where the page is too narrow for 80 readable
// ones, then the drill screen.
constexpr int kPlainCols = 80;
constexpr int kNarrowestPlainCols = kCols;
constexpr int kPlainRows = 25;

// A typed line of the plain part takes at most this many characters, so
// that all of it stays in the box and Backspace can rub every one out.
constexpr std::size_t kLongestTypedLine = 1024;

// The longest the device works on keys already delivered (a long paste)
// before it gives the page its turn, so that the page goes on painting
// and Ctrl-C stops at once.
constexpr std::chrono::milliseconds kLongestWork{20};

// How long the page has to show the first text of a practice before the
// device makes ready for the drill, unless a key comes first.
constexpr std::chrono::milliseconds kShownBeforeDrill{100};

class Browser : public Device {
 public:
  explicit Browser(Port& port);

  // Puts the page's terminal as a new practice starts: reset (but at the
  // first start: the terminal is new), plain text in a box of
  // `plainCols` columns (taken into 40..80) and 25 rows, nothing
  // pending.
  void start(int plainCols = kPlainCols);

  // Shows what is still to be shown; the last drill screen stays.
  void finish();

  void writePlain(std::string_view text) override;
  void enterDrill() override;
  void show(const Screen& screen) override;
  int key() override;
  std::string line() override;
  void pause(int ms) override;

 private:
  // Writes what is pending, the screen's changes, then `after`, at once;
  // then the words for what was shown.
  void flush(std::string_view after = {});
  void say();
  void keepPlain(std::string_view text);
  void putPlain(std::string_view text, std::string_view shown);
  void dropUnseenRows(std::size_t keep);
  int nextKey();
  void receive(int timeoutMs);
  bool decode();
  void echo(char ch);
  void rubOut();

  Renderer& renderer();
  void prepareDrill();

  Port& port_;
  // The drill's, made at its first use or while the learner reads the
  // first text, not before the first text shows.
  std::optional<Renderer> renderer_;
  bool fresh_ = true;  // the terminal has been given nothing yet

  // Everything one practice changes, reset as a whole when the next one
  // starts.
  struct Row {
    std::size_t at;
    bool wrapped;
  };
  struct PracticeState {
    KeyDecoder keys;
    std::deque<std::string> unread;  // deliveries not yet decoded
    std::size_t decoded = 0;         // of the first of them
    Screen screen;
    std::string pending;  // bytes not yet written
    // The plain text pending: where it starts in pending, where each of
    // its rows after the first starts (and whether it goes on from the
    // row before it), and whether the character echoed last ends it (1,
    // else 0).
    std::size_t plainFrom = 0;
    std::vector<Row> rows;
    std::size_t typedTail = 0;
    std::chrono::steady_clock::time_point turn;  // the page's last turn
    bool drill = false, hasScreen = false;
    int plainCols = kPlainCols;
    // Columns taken on the plain text's current row, 0..plainCols; a
    // character that does not fit goes on at the start of the next row.
    int used = 0;
    // For the screen reader: the plain text written since the last
    // wait, the last rows of it all, the drill screen's count of writes
    // at the last wait, and the whole screen as it read then.
    std::string plainNew, plainRows;
    unsigned long said = 0;
    std::string saidWhole;
    bool answered = false;  // a line typed on the drill screen, not yet said
  };
  PracticeState now_;
};

}  // namespace kestrel
