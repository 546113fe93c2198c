#include "web/browser.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <utility>

#include "console/charset.h"
#include "console/controls.h"
#include "console/wrap.h"
#include "terminal/caps.h"
#include "terminal/glyphs.h"
#include "terminal/reader.h"

namespace kestrel {

namespace {

// The page sizes its box on the request to resize the text area (CSI 8
// ; rows ; columns t), in order with the bytes around it.
std::string box(int rows, int cols) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
}
constexpr char kReset[] = "\033c";
// Clearing before the box narrows leaves the page's terminal nothing to
// rewrap; then the saved lines go too.
constexpr char kClear[] = "\x1b[H\x1b[2J";
constexpr char kEraseSaved[] = "\x1b[3J";
constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kUp[] = "\x1b[A";
constexpr char kInterrupt = '\x03';  // what Ctrl-C sends

// xterm.js: ECMA-48 with erasing in the current background and a
// pending wrap after the last column, in Unicode.
Renderer pageRenderer() {
  Caps caps = ecma48Caps();
  caps.bce = true;
  caps.xenl = true;
  Renderer renderer(std::move(caps), unicodeGlyphs());
  renderer.resize(kRows, kCols);
  return renderer;
}

std::string column(int col) { return "\x1b[" + std::to_string(col) + "G"; }

// Drops all of `text` but its last kPlainRows lines and the one still
// open: as far back as the box shows it.
void keepToTheBox(std::string& text) {
  std::size_t at = text.size();
  for (int lines = 0; lines <= kPlainRows; ++lines) {
    if (at == 0 || (at = text.rfind('\n', at - 1)) == std::string::npos) return;
  }
  text.erase(0, at + 1);
}

}  // namespace

Browser::Browser(Port& port) : port_(port) {}

Renderer& Browser::renderer() {
  if (!renderer_) renderer_ = pageRenderer();
  return *renderer_;
}

// Makes the renderer, and draws and reads a small drill screen with it,
// unwritten and unsaid: the page compiles the program's code at its
// first use, and this way not at the key that starts the drill. The
// renderer then starts afresh, as it does at every drill: a copy of it
// would be made and compiled here with the first wait of the text.
void Browser::prepareDrill() {
  Renderer& drawer = renderer();
  Screen screen;
  screen.setPosition(2, 3);
  screen.outText(std::string_view("12"));
  screen.setColour(kRed);
  screen.outText(std::string_view("+"));
  drawer.frame(screen);
  drawer.invalidate();
  readWritten(screen, 0, false);
  readScreen(screen);
}

void Browser::start(int plainCols) {
  now_ = PracticeState{};
  now_.plainCols = std::clamp(plainCols, kNarrowestPlainCols, kPlainCols);
  if (renderer_) renderer_->invalidate();
  // A terminal just made has nothing to reset, and a reset costs the
  // page a parse of the whole terminal; a reset leaves the cursor hidden
  // if the last practice hid it.
  now_.pending = fresh_
                     ? box(kPlainRows, now_.plainCols)
                     : kReset + (kShowCursor + box(kPlainRows, now_.plainCols));
  fresh_ = false;
  now_.plainFrom = now_.pending.size();
  now_.turn = std::chrono::steady_clock::now();
}

void Browser::finish() {
  // No more keys are read: the cursor goes.
  flush(kHideCursor);
}

// The plain text new since the last wait, and all of it, as far back as
// the box shows them. Cut short now and then while they grow; exactly
// when they are said.
void Browser::keepPlain(std::string_view text) {
  constexpr std::size_t kCutAt = 1 << 16;
  for (std::string* words : {&now_.plainNew, &now_.plainRows}) {
    *words += text;
    if (words->size() > kCutAt) keepToTheBox(*words);
  }
}

void Browser::writePlain(std::string_view text) {
  // A catalogue's text, its controls made harmless, wrapped at blanks
  // to the box's width so that a word or a number never splits at its
  // edge (as paragraphs where its lines are too wide).
  const std::string safe = withoutControls(text);
  int used = now_.used;
  putPlain(safe, wrapParagraphs(safe, now_.plainCols, used));
}

// Writes `shown`, the plain text `text` as the box shows it; a row that
// runs past the box's width goes on at the start of the next row.
void Browser::putPlain(std::string_view text, std::string_view shown) {
  keepPlain(text);
  now_.typedTail = 0;
  // The characters of a row go into the pending bytes a run at a time:
  // `from` is the first not put there yet.
  std::size_t from = 0;
  const auto put = [&](std::size_t to) {
    now_.pending.append(shown.substr(from, to - from));
    from = to;
  };
  for (std::size_t at = 0; at < shown.size();) {
    if (shown[at] == '\n') {
      // The page's terminal takes a line feed as a move down only.
      put(at);
      now_.pending += "\r\n";
      now_.rows.push_back({now_.pending.size(), false});
      now_.used = 0;
      from = ++at;
      continue;
    }
    // A character that does not fit goes on at the start of the next
    // row, a wide one whole.
    const Utf8Char c = characterAt(shown, at);
    const int width = columnsOf(c.ch);
    if (width > 0 && now_.used + width > now_.plainCols) {
      put(at);
      now_.rows.push_back({now_.pending.size(), true});
      now_.used = 0;
    }
    now_.used += width;
    at += c.size;
  }
  put(shown.size());
  if (now_.rows.size() > std::size_t{2} * kPlainRows)
    dropUnseenRows(kPlainRows);
}

// The box keeps no saved lines, so rows that would scroll out of it
// before the page shows them need not be written: pending text that
// starts on a row of its own and breaks onto `keep` or more rows after
// it leaves the box as the whole does.
void Browser::dropUnseenRows(std::size_t keep) {
  if (now_.rows.size() <= keep) return;
  constexpr std::string_view kNewRow = "\r\n";
  const std::size_t first = now_.rows.size() - keep - 1;
  const std::size_t from = now_.rows[first].at;
  if (from < now_.plainFrom + kNewRow.size()) return;
  now_.pending.replace(now_.plainFrom, from - now_.plainFrom, kNewRow);
  const std::size_t shift = from - now_.plainFrom - kNewRow.size();
  now_.rows.erase(now_.rows.begin(),
                  now_.rows.begin() + static_cast<long>(first));
  now_.rows.front().wrapped = false;
  for (Row& row : now_.rows) row.at -= shift;
  now_.typedTail =
      std::min(now_.typedTail, now_.pending.size() - now_.rows.front().at);
}

void Browser::enterDrill() {
  now_.drill = true;
  renderer().invalidate();
  now_.pending += kClear + box(kRows, kCols) + kEraseSaved;
  now_.plainFrom = now_.pending.size();
  now_.rows.clear();
  now_.typedTail = 0;
}

void Browser::show(const Screen& screen) {
  now_.screen = screen;
  now_.hasScreen = true;
}

void Browser::flush(std::string_view after) {
  dropUnseenRows(kPlainRows);
  std::string out = std::exchange(now_.pending, {});
  now_.plainFrom = 0;
  now_.rows.clear();
  now_.typedTail = 0;
  if (now_.drill && now_.hasScreen) out += renderer().frame(now_.screen);
  out += after;
  if (!out.empty()) port_.write(out);
  say();
}

void Browser::say() {
  std::string changed, whole;
  if (now_.drill) {
    const bool answered = std::exchange(now_.answered, false);
    if (!now_.hasScreen || now_.screen.writes() == now_.said) return;
    changed = readWritten(now_.screen, now_.said, answered);
    whole = readScreen(now_.screen);
    now_.said = now_.screen.writes();
  } else {
    keepToTheBox(now_.plainNew);
    keepToTheBox(now_.plainRows);
    changed = readPlain(std::exchange(now_.plainNew, {}));
    whole = readPlain(now_.plainRows);
  }
  if (changed.empty() && whole == now_.saidWhole) return;
  port_.say(changed, whole);
  now_.saidWhole = std::move(whole);
}

void Browser::receive(int timeoutMs) {
  // The first delivery, then all that came meanwhile, so that Ctrl-C
  // stops at once, whatever was typed before it. Nothing waiting: no
  // turn of the page's is asked for, so a key is acted on at once.
  for (std::string bytes = port_.wait(timeoutMs); !bytes.empty();
       bytes = port_.ready() ? port_.wait(0) : std::string()) {
    if (bytes.find(kInterrupt) != std::string::npos) throw Interrupted{SIGINT};
    now_.unread.push_back(std::move(bytes));
  }
  now_.turn = std::chrono::steady_clock::now();
}

// Decodes the next piece of what came, a long paste's a piece at a time,
// so that decoding it takes turns too; false when nothing is left.
bool Browser::decode() {
  if (now_.unread.empty()) return false;
  constexpr std::size_t kPiece = 4096;
  const std::string_view bytes = now_.unread.front();
  const std::size_t piece = std::min(kPiece, bytes.size() - now_.decoded);
  now_.keys.feed(bytes.substr(now_.decoded, piece));
  now_.decoded += piece;
  if (now_.decoded == bytes.size()) {
    // Each delivery holds whole keys: a lone ESC is the Escape key.
    if (now_.keys.partial()) now_.keys.flush();
    now_.unread.pop_front();
    now_.decoded = 0;
  }
  return true;
}

int Browser::nextKey() {
  for (;;) {
    if (std::optional<int> k = now_.keys.take()) {
      // Keys delivered long ago, a paste's: the page takes its turn now
      // and then, showing what there is so far; keys delivered in it go
      // after these.
      if (std::chrono::steady_clock::now() - now_.turn >= kLongestWork) {
        flush();
        receive(0);
      }
      return *k;
    }
    if (decode()) continue;
    // Everything shown before the wait, in one write.
    flush();
    if (!renderer_) {
      // The first wait with nothing to read: the page shows the text
      // first, then the drill is made ready while the learner reads.
      receive(static_cast<int>(kShownBeforeDrill.count()));
      if (now_.unread.empty()) prepareDrill();
      continue;
    }
    receive(-1);
  }
}

int Browser::key() {
  const int k = nextKey();
  // The end of a typed line on the drill screen: an answer, whose reply
  // is heard with the step's marks.
  if (now_.drill && k == kEnter) now_.answered = true;
  return k;
}

void Browser::echo(char ch) {
  // Only the character echoed last is taken back unwritten: rubbing out
  // more would also take back rows they wrapped onto, which the page's
  // terminal, shown them key by key, would have scrolled for. A typed
  // line is not wrapped at blanks: its words are not known yet.
  const std::string_view typed(&ch, 1);
  putPlain(typed, typed);
  ++now_.typedTail;
}

void Browser::rubOut() {
  // After a character in the last column the cursor stays on its row;
  // after rubbing out a character in the first column the one before it
  // stands at the end of the row above.
  if (now_.typedTail > 0) {
    // Not written yet: it need not be; if it went on from the row
    // before, the cursor stays at that row's end.
    now_.pending.pop_back();
    --now_.typedTail;
    if (!now_.rows.empty() && now_.rows.back().at == now_.pending.size() &&
        now_.rows.back().wrapped) {
      now_.rows.pop_back();
      now_.used = now_.plainCols;
    } else {
      --now_.used;
    }
  } else {
    if (now_.used == 0) {
      now_.pending += kUp;
      now_.used = now_.plainCols;
    }
    now_.pending += column(now_.used) + " " + column(now_.used);
    --now_.used;
  }
  // The character goes from the words too.
  for (std::string* words : {&now_.plainNew, &now_.plainRows}) {
    if (!words->empty() && words->back() != '\n') words->pop_back();
  }
}

// The line discipline of the plain part, as a terminal's line mode:
// printable characters echo, Backspace rubs out, Enter ends the line,
// everything else does nothing.
std::string Browser::line() {
  std::string text;
  for (;;) {
    const int k = nextKey();
    if (k == kEnter) {
      writePlain("\n");
      return text;
    }
    if (k == kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        rubOut();
      }
    } else if (isPrintable(k) && text.size() < kLongestTypedLine) {
      text += static_cast<char>(k);
      echo(text.back());
    }
  }
}

void Browser::pause(int ms) {
  flush();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now())
            .count();
    if (left <= 0) return;
    // Keys typed meanwhile wait in the decoder; Ctrl-C stops.
    receive(static_cast<int>(left));
  }
}

}  // namespace kestrel
