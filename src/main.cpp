// The program: the practice flow on the real terminal.
#include <csignal>

#include "console/console.h"
#include "kestrel.h"
#include "terminal/terminal.h"

int main() {
  kestrel::Terminal terminal(0, 1);
  kestrel::attach(&terminal);
  try {
    kestrel::main();
  } catch (const kestrel::InputClosed&) {
    // The keyboard is closed: nothing more can be asked.
  } catch (const kestrel::Interrupted& stop) {
    terminal.finish();
    std::signal(stop.signal, SIG_DFL);
    std::raise(stop.signal);
    return 128 + stop.signal;
  }
  terminal.finish();
  return 0;
}
