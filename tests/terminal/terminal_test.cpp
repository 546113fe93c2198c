#include "terminal/terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <string>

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

}  // namespace
}  // namespace kestrel
