#include "terminal/terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "console/screen.h"

namespace kestrel {
namespace {

// Deep enough to run off any stack; the pad keeps each frame large and
// the call from being turned into a loop.
volatile int bottomless = -1;
int overflow(int depth) {
  if (depth == bottomless) return 0;
  volatile char pad[4096];
  pad[depth % sizeof pad] = static_cast<char>(depth);
  return overflow(depth + 1) + pad[0];
}

void allocateTooMuch() { throw std::bad_alloc(); }

struct Death {
  const char* name;
  void (*die)();
  int signal;
};

const Death kDeaths[] = {
    {"stack overflow", [] { overflow(0); }, SIGSEGV},
    {"std::terminate", [] { std::terminate(); }, SIGABRT},
    {"exception out of a noexcept function",
     []() noexcept { allocateTooMuch(); }, SIGABRT},
};

// The terminal device on a pseudo-terminal in a child that shows a drill
// screen and then dies; the modes must read as found, and the cursor
// must have been sent below the drill screen.
TEST(Terminal, DyingAnyWayPutsTheTerminalBack) {
  for (const Death& d : kDeaths) {
    int master = -1, slave = -1;
    winsize size{30, 80, 0, 0};
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    termios found{};
    ASSERT_EQ(tcgetattr(slave, &found), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(master);
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      setenv("TERM", "xterm", 1);
      Terminal terminal(slave, slave);
      Screen screen;
      screen.print("drill");
      terminal.enterDrill();
      terminal.show(screen);
      terminal.pause(0);  // shown, in the drill's modes
      d.die();
      _exit(99);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status)) << d.name << " status " << status;
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), d.signal) << d.name;
    }
    termios now{};
    ASSERT_EQ(tcgetattr(slave, &now), 0);
    EXPECT_EQ(now.c_lflag, found.c_lflag) << d.name;
    EXPECT_EQ(now.c_iflag, found.c_iflag) << d.name;
    std::string out;
    char buf[4096];
    for (pollfd p{master, POLLIN, 0}; poll(&p, 1, 500) > 0;) {
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, n);
      const size_t drill = out.find("drill");
      if (drill != std::string::npos &&
          out.find("\x1b[26;1H", drill) != std::string::npos)
        break;
    }
    EXPECT_NE(out.find("drill"), std::string::npos) << d.name;
    EXPECT_NE(out.find("\x1b[26;1H", out.find("drill")), std::string::npos)
        << d.name;
    close(master);
    close(slave);
  }
}

// What the terminal on `master` has been sent within a short while,
// without the carriage returns of its line ends.
std::string sent(int master) {
  std::string out;
  char buf[4096];
  for (pollfd p{master, POLLIN, 0}; poll(&p, 1, 200) > 0;) {
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] != '\r') out += buf[i];
    }
  }
  return out;
}

// A pseudo-terminal of `rows` by `cols`, closed again at the end of
// its scope (after the Terminal on it, made later, has gone).
struct Pty {
  int master = -1, slave = -1;
  winsize size;
  Pty(unsigned short rows, unsigned short cols) : size{rows, cols, 0, 0} {
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0)
      ADD_FAILURE() << "openpty: " << std::strerror(errno);
  }
  ~Pty() {
    close(master);
    close(slave);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
};

// Plain text wraps at blanks to the window's width, and after a resize
// to the new width.
TEST(Terminal, PlainTextWrapsAtBlanksToTheWindowsWidth) {
  Pty pty(30, 30);
  ASSERT_GE(pty.master, 0);
  auto& [master, slave, size] = pty;
  const std::string line =
      "the rule for 11 is the simplest, and each subsequent rule\n";
  {
    Terminal terminal(slave, slave);
    terminal.writePlain(line);
    terminal.pause(0);
    EXPECT_EQ(sent(master),
              "the rule for 11 is the\nsimplest, and each subsequent\n"
              "rule\n");
    size.ws_col = 50;
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
    raise(SIGWINCH);
    terminal.pause(20);
    terminal.writePlain(line);
    terminal.pause(0);
    EXPECT_EQ(sent(master),
              "the rule for 11 is the simplest, and each\n"
              "subsequent rule\n");
  }
}

// A line typed in the terminal's own mode ends with its echoed line
// end: the plain text after it wraps from the row's start.
TEST(Terminal, PlainTextAfterATypedLineWrapsFromTheRowsStart) {
  Pty pty(30, 30);
  ASSERT_GE(pty.master, 0);
  const int master = pty.master, slave = pty.slave;
  {
    Terminal terminal(slave, slave);
    terminal.writePlain("Now type one: ");
    ASSERT_EQ(write(master, "11\n", 3), 3);
    EXPECT_EQ(terminal.line(), "11");
    sent(master);
    terminal.writePlain(
        "the rule for 11 is the simplest, and each subsequent rule\n");
    terminal.pause(0);
    EXPECT_EQ(sent(master),
              "the rule for 11 is the\nsimplest, and each subsequent\n"
              "rule\n");
  }
}

// In the drill Ctrl-S and Ctrl-Q are keys like any other: the terminal
// neither stops its output nor eats them.
TEST(Terminal, CtrlSAndCtrlQReachTheDrillAsKeys) {
  Pty pty(30, 80);
  ASSERT_GE(pty.master, 0);
  const int master = pty.master, slave = pty.slave;
  {
    Terminal terminal(slave, slave);
    terminal.enterDrill();
    ASSERT_EQ(write(master, "x", 1), 1);
    EXPECT_EQ(terminal.key(), 'x');
    // More keys than are read: taken for the control keys, they would
    // still end the test.
    ASSERT_EQ(write(master, "\x13\x11yab", 5), 5);
    EXPECT_EQ(terminal.key(), 0x13);
    EXPECT_EQ(terminal.key(), 0x11);
    EXPECT_EQ(terminal.key(), 'y');
  }
}

// Keys from a pipe whose bytes come apart: the two bytes of "н" 300 ms
// apart are one key; a lone ESC is Escape after its short wait, not a
// second's; a lead byte left alone for a second is dropped, and the key
// after it is read as it is.
TEST(Terminal, AKeySplitAcrossReadsIsKept) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  using Clock = std::chrono::steady_clock;
  std::thread typist([in = fds[1]] {
    const auto type = [in](const char* bytes, int afterMs) {
      std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
      ASSERT_GT(write(in, bytes, std::strlen(bytes)), 0);
    };
    type("\xd0", 0);
    type("\xbd", 300);
    type("\x1b", 100);
    type("\xd0", 300);
    type("y", 1300);
    close(in);
  });
  {
    Terminal terminal(fds[0], STDOUT_FILENO);
    EXPECT_EQ(terminal.key(), 0x43d);
    const auto escape = Clock::now();
    EXPECT_EQ(terminal.key(), kEscape);
    EXPECT_LT(Clock::now() - escape, std::chrono::milliseconds(600));
    EXPECT_EQ(terminal.key(), kNoKey);
    EXPECT_EQ(terminal.key(), 'y');
  }
  typist.join();
  close(fds[0]);
}

}  // namespace
}  // namespace kestrel
