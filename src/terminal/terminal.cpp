#include "terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "terminal/terminfo.h"

namespace kestrel {

namespace {

// The signals a wait must see, and what was installed for them before.
constexpr int kSignals[] = {SIGINT,   SIGTERM, SIGHUP, SIGQUIT,
                            SIGWINCH, SIGCONT, SIGTSTP};
struct sigaction savedActions[std::size(kSignals)];
struct sigaction savedPipeAction;
int signalPipe[2] = {-1, -1};

// As long as a terminal's own line editing takes.
constexpr size_t kLongestLine = 4096;

void onSignal(int sig) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(sig);
  [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
  errno = saved;
}

void setHandler(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

void installHandlers() {
  if (pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) return;
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], nullptr, &savedActions[i]);
    // A signal the caller chose to ignore (nohup, a background job)
    // stays ignored.
    if (savedActions[i].sa_handler != SIG_IGN)
      setHandler(kSignals[i], onSignal);
  }
  // A closed output shows as a failed write, not a killed process that
  // left the terminal in its drill modes.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &savedPipeAction);
}

void restoreHandlers() {
  if (signalPipe[0] < 0) return;
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &savedActions[i], nullptr);
  }
  sigaction(SIGPIPE, &savedPipeAction, nullptr);
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

Renderer makeRenderer(int outFd) {
  Caps caps = terminalCaps(std::getenv("TERM"), outFd);
  // The no-color.org convention: set and not empty.
  if (const char* no = std::getenv("NO_COLOR"); no != nullptr && *no != '\0')
    caps = withoutColours(std::move(caps));
  termios modes;
  if (isatty(outFd) && tcgetattr(outFd, &modes) == 0) {
    caps.lfReturns = (modes.c_oflag & OPOST) && (modes.c_oflag & ONLCR);
  }
  return Renderer(std::move(caps), glyphsFor(localeCodeset()));
}

}  // namespace

std::string localeCodeset() {
  locale_t loc = newlocale(LC_CTYPE_MASK, "", locale_t{});
  if (loc == locale_t{}) return "ANSI_X3.4-1968";
  std::string codeset = nl_langinfo_l(CODESET, loc);
  freelocale(loc);
  return codeset;
}

std::string cursorlessTerminal(int outFd) {
  const char* term = std::getenv("TERM");
  if (!isatty(outFd) || !lacksCursorAddressing(term)) return "";
  return term;
}

Terminal::Terminal(int inFd, int outFd)
    : in_(inFd), out_(outFd), renderer_(makeRenderer(outFd)) {
  termios modes;
  if (isatty(in_) && tcgetattr(in_, &modes) == 0) {
    found_ = modes;
    keysMode_ = modes;
    // Keys one by one without echo; Ctrl-C stays a signal, Ctrl-S and
    // Ctrl-Q become keys instead of stopping the output.
    keysMode_.c_lflag &= ~(ICANON | ECHO | IEXTEN);
    keysMode_.c_iflag &= ~IXON;
    keysMode_.c_cc[VMIN] = 1;
    keysMode_.c_cc[VTIME] = 0;
  }
  installHandlers();
  updateSize();
}

Terminal::~Terminal() { finish(); }

void Terminal::writePlain(std::string_view text) { pending_ += text; }

void Terminal::enterDrill() {
  drill_ = true;
  updateSize();
  noticeShown_ = false;
  renderer_.invalidate();
  setMode(Mode::kKeys);
}

void Terminal::show(const Screen& screen) {
  screen_ = screen;
  hasScreen_ = true;
}

void Terminal::setMode(Mode mode, bool force) {
  if (!found_ || (mode == mode_ && !force)) return;
  tcsetattr(in_, TCSANOW, mode == Mode::kFound ? &*found_ : &keysMode_);
  mode_ = mode;
}

bool Terminal::tooSmall() const {
  return rows_ > 0 && cols_ > 0 && (rows_ < kRows || cols_ < kCols);
}

void Terminal::updateSize() {
  winsize ws{};
  if (ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
  } else {
    rows_ = cols_ = 0;  // not a terminal: taken as big enough
  }
  renderer_.resize(rows_, cols_);
}

std::string Terminal::frame() {
  if (!drill_ || !hasScreen_) return "";
  if (!tooSmall()) return renderer_.frame(screen_);
  if (noticeShown_) return "";
  noticeShown_ = true;
  return renderer_.notice(smallWindowText(cols_));
}

void Terminal::send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size() && !broken_) {
    const ssize_t n = write(out_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += n;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{out_, POLLOUT, 0};
      poll(&p, 1, -1);
    } else if (n < 0 && errno != EINTR) {
      broken_ = true;  // the output is gone
    }
  }
}

void Terminal::flush() {
  std::string out = std::exchange(pending_, {});
  out += frame();
  send(out);
  // Nobody can see the drill any more: end as a pipeline does.
  if (broken_) throw Interrupted{SIGPIPE};
}

Terminal::Read Terminal::readInput(int timeoutMs) {
  for (;;) {
    pollfd fds[2] = {{in_, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
    const int n = poll(fds, signalPipe[0] >= 0 ? 2 : 1, timeoutMs);
    if (n < 0) {
      if (errno == EINTR) continue;
      eof_ = true;
      return Read::kEnd;
    }
    // Keys typed before a new size shows the drill again were typed
    // unseen: read (and dropped) before the redraw.
    const bool unseen = drill_ && tooSmall() && (fds[0].revents & POLLIN);
    if ((fds[1].revents & POLLIN) && !unseen) {
      handleSignals();
      continue;
    }
    if (n == 0) return Read::kTimeout;
    char buf[256];
    const ssize_t got = read(in_, buf, sizeof buf);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) {
      eof_ = true;
      return Read::kEnd;
    }
    std::string_view bytes(buf, got);
    // The LF of a CR LF whose CR ended the last line.
    if (skipLf_ && bytes.front() == '\n') bytes.remove_prefix(1);
    skipLf_ = false;
    input_ += bytes;
    return Read::kData;
  }
}

void Terminal::handleSignals() {
  unsigned char sigs[32];
  const ssize_t n = read(signalPipe[0], sigs, sizeof sigs);
  bool redraw = false;
  for (ssize_t i = 0; i < n; ++i) {
    switch (sigs[i]) {
      case SIGWINCH:
        redraw = true;
        break;
      case SIGTSTP:
        suspend();
        break;
      case SIGCONT:
        resume();
        redraw = true;
        break;
      default:
        throw Interrupted{sigs[i]};
    }
  }
  if (!redraw) return;
  // A new size, or back from a stop: the drill screen drawn anew.
  updateSize();
  if (!drill_) return;
  renderer_.invalidate();
  noticeShown_ = false;
  flush();
}

void Terminal::suspend() {
  std::string out = std::exchange(pending_, {});
  if (drill_ && hasScreen_ && !tooSmall()) {
    out += renderer_.frame(screen_);
    out += renderer_.leave();
  }
  send(out);
  const Mode was = mode_;
  setMode(Mode::kFound);
  setHandler(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  // Going on after SIGCONT; its handler has queued the redraw.
  setHandler(SIGTSTP, onSignal);
  setMode(was, true);
}

void Terminal::resume() {
  // The shell may have set its own modes while we were stopped.
  if (mode_ == Mode::kKeys) setMode(Mode::kKeys, true);
}

int Terminal::key() {
  flush();
  // Before the first drill the terminal is in its own mode between
  // waits; the key is read without echo all the same.
  struct Back {
    Terminal& t;
    ~Back() {
      if (!t.drill_) t.setMode(Mode::kFound);
    }
  } back{*this};
  setMode(Mode::kKeys);
  for (;;) {
    if (std::optional<int> k = keys_.take()) {
      // Typed while the notice hides the drill: unseen, so not acted on.
      if (drill_ && tooSmall()) continue;
      return *k;
    }
    if (!input_.empty()) {
      keys_.feed(input_);
      input_.clear();
      continue;
    }
    if (eof_) {
      if (!keys_.partial()) throw InputClosed{};
      keys_.flush();
      continue;
    }
    if (readInput(keys_.partial() ? kEscTimeoutMs : -1) == Read::kTimeout)
      keys_.flush();
  }
}

std::string Terminal::line() {
  flush();
  for (;;) {
    const size_t end = input_.find_first_of("\r\n");
    if (end != std::string::npos) {
      std::string text = input_.substr(0, end);
      const bool cr = input_[end] == '\r';
      input_.erase(0, end + 1);
      if (cr && input_.empty()) {
        skipLf_ = true;
      } else if (cr && input_.front() == '\n') {
        input_.erase(0, 1);
      }
      return text;
    }
    if (eof_) {
      if (input_.empty()) throw InputClosed{};
      return std::exchange(input_, {});
    }
    // Input that never ends a line is cut into lines, not kept whole.
    if (input_.size() >= kLongestLine) {
      std::string text = input_.substr(0, kLongestLine);
      input_.erase(0, kLongestLine);
      return text;
    }
    readInput(-1);
  }
}

void Terminal::pause(int ms) {
  flush();
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return;
    pollfd p{signalPipe[0], POLLIN, 0};
    if (poll(&p, signalPipe[0] >= 0 ? 1 : 0, static_cast<int>(left)) > 0)
      handleSignals();
  }
}

void Terminal::finish() {
  if (finished_) return;
  finished_ = true;
  std::string out = std::exchange(pending_, {});
  if (drill_ && hasScreen_) {
    if (tooSmall()) {
      out += "\r\n";
    } else {
      out += renderer_.frame(screen_);
      out += renderer_.leave();
    }
  }
  send(out);
  setMode(Mode::kFound);
  restoreHandlers();
}

}  // namespace kestrel
