#include "terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <utility>

#include "console/controls.h"
#include "console/wrap.h"
#include "terminal/glyphs.h"
#include "terminal/reader.h"
#include "terminal/terminfo.h"

namespace kestrel {

namespace {

// Signals that end the program at once. Each is taken at the next wait
// (a blocked write included): the program unwinds, puts the terminal
// back and dies by the same signal. Real-time signals join them.
constexpr int kInterrupts[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT,  SIGUSR1,
                               SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,  SIGXCPU,
                               SIGXFSZ, SIGIO,   SIGPWR,    SIGSTKFLT};
// Signals the program goes on after.
constexpr int kEvents[] = {SIGWINCH, SIGCONT, SIGTSTP};
// Faults, and signals sent as if one had happened: the handler puts the
// terminal back at once and the signal then takes its default course.
constexpr int kCrashes[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
                            SIGILL,  SIGTRAP, SIGSYS};

// As long as a terminal's own line editing takes.
constexpr size_t kLongestLine = 4096;
// How long leaving waits for an output that does not drain.
constexpr int kLeaveMs = 500;

// What the signal handlers touch: flags, and data prepared ahead.
volatile sig_atomic_t pendingSignals[NSIG];
volatile sig_atomic_t continues = 0;  // SIGCONTs so far
int wakePipe[2] = {-1, -1};

// What a crash puts back: the modes as found, and the bytes that leave
// the drill screen from wherever the cursor is. Two buffers, so that
// one is whole while the other is being prepared.
struct Rescue {
  int in = -1, out = -1;
  termios modes{};
  volatile sig_atomic_t restore = 0;  // the input is a terminal
  char leave[2][256]{};
  volatile sig_atomic_t leaveSize[2] = {0, 0};
  volatile sig_atomic_t ready = 0;  // the buffer to write
  volatile sig_atomic_t done = 0;
};
Rescue rescue;

void setRescueLeave(const std::string& bytes) {
  const int next = 1 - rescue.ready;
  const size_t n = std::min(bytes.size(), sizeof rescue.leave[next]);
  std::memcpy(rescue.leave[next], bytes.data(), n);
  rescue.leaveSize[next] = static_cast<sig_atomic_t>(n);
  rescue.ready = next;
}

// Async-signal-safe: the modes as found, then one write of the leave
// bytes if the output takes them soon.
void rescueTerminal() {
  if (rescue.done) return;
  rescue.done = 1;
  const int saved = errno;
  if (rescue.restore) {
    tcsetattr(rescue.in, TCSANOW, &rescue.modes);
    tcflush(rescue.in, TCIFLUSH);
  }
  const int i = rescue.ready;
  if (rescue.leaveSize[i] > 0) {
    pollfd p{rescue.out, POLLOUT, 0};
    if (poll(&p, 1, 200) > 0) {
      [[maybe_unused]] ssize_t n =
          write(rescue.out, rescue.leave[i], rescue.leaveSize[i]);
    }
  }
  errno = saved;
}

void onSignal(int sig) {
  const int saved = errno;
  pendingSignals[sig] = 1;
  if (sig == SIGCONT) {
    // A continue cancels a stop request not yet carried out.
    pendingSignals[SIGTSTP] = 0;
    continues = continues + 1;
  }
  // Only wakes the wait: a full pipe wakes it all the same.
  const char byte = 0;
  [[maybe_unused]] ssize_t n = write(wakePipe[1], &byte, 1);
  errno = saved;
}

// Runs with every other signal blocked, on its own stack, and once
// (SA_RESETHAND): raised again, the signal is taken by its default
// action when the handler returns, and a fault happens again.
void onCrash(int sig) {
  rescueTerminal();
  raise(sig);
}

void onTerminate() {
  rescueTerminal();
  std::abort();
}

bool takeSignal(int sig) {
  if (!pendingSignals[sig]) return false;
  pendingSignals[sig] = 0;
  return true;
}

void setDefault(int sig) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

// The wake pipe above descriptor 2, so it never stands in for the
// standard ones.
bool openWakePipe() {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  for (int i = 0; i < 2; ++i) {
    wakePipe[i] = fds[i] > 2 ? fds[i] : fcntl(fds[i], F_DUPFD_CLOEXEC, 3);
    if (fds[i] <= 2) close(fds[i]);
  }
  if (wakePipe[0] >= 0 && wakePipe[1] >= 0) return true;
  for (int& fd : wakePipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  return false;
}

void drainWakePipe() {
  char bytes[256];
  while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

Renderer makeRenderer(int outFd) {
  Caps caps = terminalCaps(std::getenv("TERM"), outFd);
  // The no-color.org convention: set and not empty.
  if (const char* no = std::getenv("NO_COLOR"); no != nullptr && *no != '\0')
    caps = withoutColours(std::move(caps));
  termios modes;
  const bool known = isatty(outFd) && tcgetattr(outFd, &modes) == 0;
  if (known)
    caps.lfReturns = (modes.c_oflag & OPOST) && (modes.c_oflag & ONLCR);
  Renderer renderer(std::move(caps), glyphsFor(localeCodeset()));
  // A pipe or a file may end on a terminal that turns each line feed
  // into a return and a line feed, or on one that does not.
  if (!known) renderer.lineFeedUnknown();
  return renderer;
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

bool isClosed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

void keepStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (!isClosed(fd)) continue;
    // The lowest free descriptor: this one.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) close(null);
  }
}

Terminal::Terminal(int inFd, int outFd, bool lines)
    : in_(inFd),
      out_(outFd),
      outTerminal_(isatty(outFd) != 0),
      renderer_(makeRenderer(outFd)) {
  lines_.on = lines;
  // Plain text still pending at the end is written last of all.
  undo_.push_back([this] { send(std::exchange(pending_, {}), kLeaveMs); });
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
  rescue.in = in_;
  rescue.out = out_;
  if (found_) rescue.modes = *found_;
  rescue.restore = 0;
  rescue.leaveSize[0] = 0;
  rescue.leaveSize[1] = 0;
  rescue.done = 0;
  installHandlers();
  if (found_) {
    // Leaving puts the modes back as found and drops the keys typed but
    // never read: they would go to whatever reads the terminal next,
    // the shell.
    rescue.restore = 1;
    undo_.push_back([this] {
      setMode(Mode::kFound);
      tcflush(in_, TCIFLUSH);
      rescue.restore = 0;
    });
  }
  updateSize();
}

Terminal::~Terminal() { finish(); }

void Terminal::installHandlers() {
  for (auto& flag : pendingSignals) flag = 0;
  // Without the pipe (no descriptor left) nothing could wake a wait:
  // the interrupts then put the terminal back at once and end the
  // program, as a crash does, and the events keep their defaults.
  const bool woken = openWakePipe();
  if (woken) {
    undo_.push_back([] {
      close(wakePipe[0]);
      close(wakePipe[1]);
      wakePipe[0] = wakePipe[1] = -1;
    });
  }

  // A closed output shows as a failed write, not a killed process that
  // left the terminal in its drill modes.
  struct sigaction ignore {
  }, pipeWas{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &pipeWas);
  undo_.push_back([pipeWas] { sigaction(SIGPIPE, &pipeWas, nullptr); });

  // A stack of its own for the crash handler: a stack overflow is
  // caught too.
  alignas(16) static char crashStack[64 * 1024];
  stack_t stack{}, stackWas{};
  stack.ss_sp = crashStack;
  stack.ss_size = sizeof crashStack;
  if (sigaltstack(&stack, &stackWas) == 0)
    undo_.push_back([stackWas] { sigaltstack(&stackWas, nullptr); });

  // Installs `handler` for `sig` unless the caller chose to ignore it
  // (nohup, a background job): an ignored signal stays ignored.
  auto install = [this](int sig, void (*handler)(int), int flags) {
    struct sigaction was {};
    if (sigaction(sig, nullptr, &was) != 0 || was.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    // No SA_RESTART: a signal also cuts short a write that blocks.
    action.sa_flags = flags;
    if (sigaction(sig, &action, nullptr) == 0)
      undo_.push_back([sig, was] { sigaction(sig, &was, nullptr); });
  };
  const auto interrupt = woken ? onSignal : onCrash;
  const int flags = woken ? 0 : static_cast<int>(SA_ONSTACK | SA_RESETHAND);
  for (int sig : kInterrupts) install(sig, interrupt, flags);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
    install(sig, interrupt, flags);
  if (woken) {
    for (int sig : kEvents) install(sig, onSignal, 0);
  }
  for (int sig : kCrashes) install(sig, onCrash, SA_ONSTACK | SA_RESETHAND);

  // A stray exception, or anything else that ends in std::terminate.
  const std::terminate_handler terminateWas = std::set_terminate(onTerminate);
  undo_.push_back([terminateWas] { std::set_terminate(terminateWas); });
}

void Terminal::writePlain(std::string_view text) {
  if (!text.empty()) plain_.lineStart = text.back() == '\n';
  // A catalogue's text, its controls made harmless, wrapped at blanks
  // to the window's width as it is now (as paragraphs where its lines
  // are too wide); the terminal wraps what stands as it sees fit when
  // the window changes.
  pending_ += wrapParagraphs(withoutControls(text), cols_, plain_.used);
}

void Terminal::sayLast(std::string_view words) {
  if (words.empty() || output_.broken) return;
  // After plain text, on the line after it; after a drill, on the row
  // below it, where leaving puts the cursor.
  if (!drill_.on && (plain_.echoing || !plain_.lineStart)) pending_ += '\n';
  // Wrapped at blanks to the window's width, as every plain text is.
  int used = 0;
  pending_ += wrapText(withoutControls(words), cols_, used);
  pending_ += '\n';
}

void Terminal::enterDrill() {
  if (!drill_.on) {
    drill_.on = true;
    // The last screen shown, and the cursor below it.
    undo_.push_back([this] {
      send(leaving(), kLeaveMs);
      setRescueLeave("");
    });
  }
  updateSize();
  drill_.noticeShown = false;
  renderer_.invalidate();
  setMode(Mode::kKeys);
}

void Terminal::show(const Screen& screen) {
  screen_ = screen;
  drill_.hasScreen = true;
}

void Terminal::setMode(Mode mode, bool force) {
  if (!found_ || (mode == mode_ && !force)) return;
  tcsetattr(in_, TCSANOW, mode == Mode::kFound ? &*found_ : &keysMode_);
  mode_ = mode;
}

bool Terminal::tooSmall() const {
  // Lines of words fit any window; a lower one shows the rows a drill
  // uses.
  if (lines_.on) return false;
  return rows_ > 0 && cols_ > 0 && (rows_ < kRowsInUse || cols_ < kCols);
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
  // Lines of words leave nothing to put right.
  if (drill_.on && !lines_.on)
    setRescueLeave(tooSmall() ? renderer_.wipe() : renderer_.rescue());
}

std::string Terminal::frame() {
  if (!lines_.closing.empty()) {
    // The words to close on, once, and again after a redraw.
    if (lines_.closingShown) return "";
    lines_.closingShown = true;
    if (!drill_.on || !drill_.hasScreen) return lines_.closing;
    if (lines_.on) return linesFrame() + lines_.closing;
    if (tooSmall()) return drillFrame();
    lines_.left = true;
    return renderer_.frame(screen_) + renderer_.leave() + lines_.closing;
  }
  if (!drill_.on || !drill_.hasScreen) return "";
  if (lines_.on) return linesFrame();
  return drillFrame();
}

std::string Terminal::drillFrame() {
  if (!tooSmall()) return renderer_.frame(screen_);
  if (drill_.noticeShown) return "";
  drill_.noticeShown = true;
  return renderer_.notice(smallWindowText(cols_));
}

// What the rows written since the last wait say, a line each, as the
// page's screen reader says them; after a typed line, the drill's rows
// with the reply.
std::string Terminal::linesFrame() {
  const bool answered = std::exchange(lines_.answered, false);
  if (screen_.writes() == lines_.told) return "";
  const std::string words = readWritten(screen_, lines_.told, answered);
  lines_.told = screen_.writes();
  if (words.empty()) return "";
  return withoutControls(words) + '\n';
}

std::string Terminal::leaving() {
  if (!drill_.on || !drill_.hasScreen) return "";
  if (lines_.on) return linesFrame();
  // Left already for the words to close on.
  if (lines_.left) return tooSmall() ? renderer_.wipe() : "";
  // Nothing of the notice stays above the shell's prompt.
  if (tooSmall()) return renderer_.wipe();
  // Output cut short leaves the terminal's cursor anywhere.
  if (output_.cut) return renderer_.rescue();
  return renderer_.frame(screen_) + renderer_.leave();
}

bool Terminal::send(std::string_view bytes, int boundMs) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(boundMs);
  // Leaving takes no signals: it only writes for a short while.
  const bool signals = boundMs < 0 && wakePipe[0] >= 0;
  const int stops = stops_;
  size_t done = 0;
  while (done < bytes.size() && !output_.broken) {
    int timeout = -1;
    if (boundMs >= 0) {
      timeout = static_cast<int>(
          std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now())
              .count());
      if (timeout <= 0) break;
    }
    const Wait wait = waitOutput(signals, timeout);
    if (wait == Wait::kSignal) {
      takeSignals();  // an interrupt throws
      // Stopped meanwhile: the screen is drawn anew, not finished.
      if (stops_ != stops) break;
    } else if (wait == Wait::kWritable) {
      // All that is left in one write; if it blocks, a signal cuts it
      // short (the handlers do not restart it).
      const ssize_t n = write(out_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
      } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
        fail(errno);  // the output is gone
      }
    }
  }
  if (done == bytes.size()) return true;
  // What the terminal shows is no longer known.
  output_.cut = true;
  renderer_.invalidate();
  return false;
}

Terminal::Wait Terminal::waitOutput(bool signals, int timeoutMs) {
  pollfd fds[2] = {{out_, POLLOUT, 0}, {wakePipe[0], POLLIN, 0}};
  if (poll(fds, signals ? 2 : 1, timeoutMs) < 0) {
    if (errno != EINTR) fail(errno);
    return Wait::kNothing;
  }
  if (signals && (fds[1].revents & POLLIN)) return Wait::kSignal;
  return fds[0].revents != 0 ? Wait::kWritable : Wait::kNothing;
}

void Terminal::flush() {
  std::string out = std::exchange(pending_, {});
  out += frame();
  if (send(out)) output_.cut = false;
  if (!output_.broken) return;
  // Nobody can see the drill any more: a closed pipe ends the program
  // as a pipeline's end does, a closed terminal as a hangup, any other
  // failure is told.
  if (output_.hungUp) throw Interrupted{SIGHUP};
  if (output_.error == EPIPE) throw Interrupted{SIGPIPE};
  throw OutputFailed{};
}

void Terminal::fail(int error) {
  output_.broken = true;
  output_.error = error;
  // A terminal gives an I/O error once it has gone (its window closed).
  if (error == EIO && outTerminal_) output_.hungUp = true;
}

bool Terminal::goneAway(int error) const {
  // A terminal that went away reads as an I/O error or, hung up, as an
  // end that its modes no longer answer for; Ctrl-D's end of input
  // keeps them.
  if (!found_) return false;
  termios modes;
  return error == EIO || (error == 0 && tcgetattr(in_, &modes) != 0);
}

void Terminal::hangUp() {
  // Nothing more is written: nobody is there to see it.
  output_.hungUp = true;
  output_.broken = true;
  throw Interrupted{SIGHUP};
}

Terminal::Read Terminal::readInput(int timeoutMs) {
  for (;;) {
    if (drill_.redraw) {
      drill_.redraw = false;
      flush();
    }
    pollfd fds[2] = {{in_, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    const int n = poll(fds, wakePipe[0] >= 0 ? 2 : 1, timeoutMs);
    if (n < 0) {
      if (errno == EINTR) continue;
      reading_.eof = true;
      return Read::kEnd;
    }
    // Keys typed before a new size shows the drill again were typed
    // unseen: read (and dropped) before the redraw.
    const bool unseen = drill_.on && tooSmall() && (fds[0].revents & POLLIN);
    if ((fds[1].revents & POLLIN) && !unseen) {
      takeSignals();
      continue;
    }
    if (n == 0) return Read::kTimeout;
    if (std::optional<Read> read = takeInput()) return *read;
  }
}

std::optional<Terminal::Read> Terminal::takeInput() {
  char buf[256];
  const ssize_t got = read(in_, buf, sizeof buf);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return std::nullopt;
  if (got <= 0) {
    if (goneAway(got < 0 ? errno : 0)) hangUp();
    reading_.eof = true;
    return Read::kEnd;
  }
  std::string_view bytes(buf, got);
  // The LF of a CR LF whose CR ended the last line.
  if (reading_.skipLf && bytes.front() == '\n') bytes.remove_prefix(1);
  reading_.skipLf = false;
  input_ += bytes;
  return Read::kData;
}

void Terminal::takeSignals() {
  // Emptied first: a signal from now on writes to it again.
  drainWakePipe();
  for (int sig : kInterrupts) {
    if (takeSignal(sig)) throw Interrupted{sig};
  }
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
    if (takeSignal(sig)) throw Interrupted{sig};
  }
  bool again = false, resumed = false;
  const int seen = continues;
  if (takeSignal(SIGTSTP)) {
    suspend(seen);
    again = resumed = true;
  }
  if (takeSignal(SIGCONT)) {
    // The shell may have set its own modes while we were stopped.
    if (mode_ == Mode::kKeys) setMode(Mode::kKeys, true);
    again = resumed = true;
  }
  if (takeSignal(SIGWINCH)) again = true;
  if (!again) return;
  // A new size, or back from a stop: the drill screen drawn anew at the
  // next chance; told as lines, the whole screen told again after a
  // stop, and nothing after a resize.
  updateSize();
  if (!drill_.on) return;
  if (lines_.on) {
    if (resumed) lines_.told = 0;
    drill_.redraw = resumed;
    return;
  }
  renderer_.invalidate();
  drill_.noticeShown = false;
  lines_.closingShown = false;
  drill_.redraw = true;
}

void Terminal::suspend(int seen) {
  std::string out = std::exchange(pending_, {});
  out += leaving();
  send(out, kLeaveMs);
  renderer_.invalidate();
  output_.cut = false;
  const Mode was = mode_;
  setMode(Mode::kFound);
  // A continue that came after the request cancels it.
  if (continues == seen) {
    ++stops_;
    // As at Ctrl-Z: keys typed and not read would go to the shell.
    if (found_) tcflush(in_, TCIFLUSH);
    setDefault(SIGTSTP);
    raise(SIGTSTP);
    // Going on after SIGCONT.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigfillset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
  }
  setMode(was, true);
}

int Terminal::key() {
  flush();
  // Before the first drill the terminal is in its own mode between
  // waits; the key is read without echo all the same.
  struct Back {
    Terminal& t;
    ~Back() {
      if (!t.drill_.on) t.setMode(Mode::kFound);
    }
  } back{*this};
  setMode(Mode::kKeys);
  for (;;) {
    if (std::optional<int> k = keys_.take()) {
      // Typed while the notice hides the drill: unseen, so not acted on.
      if (drill_.on && tooSmall()) continue;
      // The end of a line typed on the drill: an answer, told with the
      // drill's rows.
      if (drill_.on && *k == kEnter) lines_.answered = true;
      return *k;
    }
    if (!input_.empty()) {
      keys_.feed(input_);
      input_.clear();
      continue;
    }
    if (reading_.eof) {
      if (!keys_.partial()) throw InputClosed{};
      keys_.flush();
      continue;
    }
    if (readInput(keys_.quietMs()) == Read::kTimeout) keys_.flush();
  }
}

std::string Terminal::line() {
  flush();
  // Before the first drill the terminal echoes the line itself, ^C
  // included: the cursor's column is then unknown.
  plain_.echoing = !drill_.on;
  for (;;) {
    const size_t end = input_.find_first_of("\r\n");
    if (end != std::string::npos) {
      std::string text = input_.substr(0, end);
      const bool cr = input_[end] == '\r';
      input_.erase(0, end + 1);
      // The terminal's echo of the line end leaves the cursor at the
      // start of a row.
      plain_.used = 0;
      if (cr && input_.empty()) {
        reading_.skipLf = true;
      } else if (cr && input_.front() == '\n') {
        input_.erase(0, 1);
      }
      plain_.echoing = false;
      return text;
    }
    if (reading_.eof) {
      if (input_.empty()) throw InputClosed{};
      plain_.echoing = false;
      return std::exchange(input_, {});
    }
    // Input that never ends a line is cut into lines, not kept whole.
    if (input_.size() >= kLongestLine) {
      std::string text = input_.substr(0, kLongestLine);
      input_.erase(0, kLongestLine);
      plain_.echoing = false;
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
    if (drill_.redraw) {
      drill_.redraw = false;
      flush();
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return;
    pollfd p{wakePipe[0], POLLIN, 0};
    if (poll(&p, wakePipe[0] >= 0 ? 1 : 0, static_cast<int>(left)) > 0)
      takeSignals();
  }
}

void Terminal::waitToClose(std::string_view prompt) {
  if (output_.broken || reading_.eof) return;
  lines_.closing = std::exchange(pending_, {});
  if (lines_.closing.empty() && !drill_.on &&
      (plain_.echoing || !plain_.lineStart))
    lines_.closing.assign(1, '\n');
  int used = 0;
  lines_.closing += wrapText(withoutControls(prompt), cols_, used);
  lines_.closing += '\n';
  lines_.closingShown = false;
  // Keys typed before the end are no answer to the prompt.
  if (found_) {
    tcflush(in_, TCIFLUSH);
    input_.clear();
    keys_ = KeyDecoder();
  }
  try {
    key();
  } catch (const InputClosed&) {
    // Nothing more comes: nothing to wait for.
  }
}

void Terminal::finish() {
  while (!undo_.empty()) {
    const std::function<void()> undo = std::move(undo_.back());
    undo_.pop_back();
    undo();
  }
}

}  // namespace kestrel
