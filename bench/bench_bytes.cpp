// Bytes on the wire: the frames of the worked example for 11 (123456,
// prompts on, every step answered right, then "n" at the closing
// question), one per wait, written by the renderer and by ncurses for
// the same terminal. Prints both counts and their ratio; the goal is a
// ratio of at most 1.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/device.h"
#include "console/screen.h"
#include "curses_bytes.h"
#include "rules/rules.h"
#include "terminal/renderer.h"
#include "terminal/terminfo.h"

namespace {

// Replays the keys and keeps the screen as it stands at every wait.
class Recorder : public kestrel::Device {
 public:
  explicit Recorder(std::string_view keys) {
    for (char k : keys)
      keys_.push_back(k == '\n' ? static_cast<int>(kestrel::kEnter) : k);
  }
  void writePlain(std::string_view) override {}
  void enterDrill() override { drill_ = true; }
  void show(const kestrel::Screen& screen) override { shown_ = screen; }
  int key() override {
    record();
    if (keys_.empty()) throw kestrel::InputClosed{};
    const int k = keys_.front();
    keys_.pop_front();
    return k;
  }
  std::string line() override { throw kestrel::InputClosed{}; }
  void pause(int) override { record(); }

  std::vector<kestrel::Screen> frames;

 private:
  void record() {
    if (drill_) frames.push_back(shown_);
  }

  std::deque<int> keys_;
  kestrel::Screen shown_;
  bool drill_ = false;
};

}  // namespace

// Usage: bench_bytes [-v] [TERM]; -v prints the bytes of each frame.
int main(int argc, char** argv) {
  bool verbose = false;
  const char* term = "xterm-256color";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-v") == 0) {
      verbose = true;
    } else {
      term = argv[i];
    }
  }
  const int rows = 30, cols = 80;

  Recorder recorder("123456\n6\n11\n10\n8\n5\n3\n1\nn");
  kestrel::attach(&recorder);
  try {
    kestrel::dosum11(1);
  } catch (const kestrel::InputClosed&) {
  }
  if (recorder.frames.empty()) {
    std::puts("no frames recorded");
    return 0;
  }

  kestrel::Renderer renderer(kestrel::terminalCaps(term, -1),
                             kestrel::glyphsFor("UTF-8"));
  renderer.resize(rows, cols);
  std::vector<size_t> ours;
  for (const kestrel::Screen& frame : recorder.frames)
    ours.push_back(renderer.frame(frame).size());

  std::setlocale(LC_ALL, "C.UTF-8");
  const std::vector<size_t> theirs =
      bench::cursesBytes(recorder.frames, term, rows, cols);

  size_t ourTotal = 0, theirTotal = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    ourTotal += ours[i];
    const size_t t = i < theirs.size() ? theirs[i] : 0;
    theirTotal += t;
    if (verbose) std::printf("frame %2zu: %5zu %5zu\n", i + 1, ours[i], t);
  }
  std::printf("%s %dx%d, %zu frames\n", term, cols, rows, ours.size());
  std::printf("kestrel: %zu bytes\n", ourTotal);
  if (theirs.empty()) {
    std::puts("ncurses: could not start");
    return 0;
  }
  std::printf("ncurses: %zu bytes\n", theirTotal);
  std::printf("ratio:   %.3f\n",
              static_cast<double>(ourTotal) / static_cast<double>(theirTotal));
  return 0;
}
