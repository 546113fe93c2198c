// Bytes on the wire: the frames of the worked example for 11 (123456,
// prompts on, every step answered right, then "n" at the closing
// question), one per wait, written by the renderer and by ncurses for
// the same terminal. Prints both counts and their ratio; the goal is a
// ratio of at most 1. Then the bytes of the same waits told as lines of
// words (kestrel --reader), in all and per key.
//
// Time: the same example typed key by key through the key decoder, the
// console and the renderer, as the terminal device runs them (a frame
// at every wait), and a 1 MB paste of random bytes into drills for 11.
// Prints the time per key and the time of the paste.
#include <chrono>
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
#include "kestrel.h"
#include "rules/rules.h"
#include "terminal/decoder.h"
#include "terminal/reader.h"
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
    ++typed;
    answered_ = answered_ || k == kestrel::kEnter;
    return k;
  }
  std::string line() override { throw kestrel::InputClosed{}; }
  void pause(int) override { record(); }

  std::vector<kestrel::Screen> frames;
  std::vector<bool> answered;  // a line typed before each frame
  size_t typed = 0;            // keys taken

 private:
  void record() {
    if (!drill_) return;
    frames.push_back(shown_);
    answered.push_back(answered_);
    answered_ = false;
  }

  bool answered_ = false;

  std::deque<int> keys_;
  kestrel::Screen shown_;
  bool drill_ = false;
};

// Bytes in, frames out, as the terminal device does it: every wait
// decodes what came and renders the screen the console last showed.
class Typist : public kestrel::Device {
 public:
  Typist(kestrel::Renderer& renderer, std::string_view bytes)
      : renderer_(renderer), bytes_(bytes) {}
  void writePlain(std::string_view text) override { written += text.size(); }
  void enterDrill() override {
    drill_ = true;
    renderer_.invalidate();
  }
  void show(const kestrel::Screen& screen) override { shown_ = screen; }
  int key() override {
    if (drill_) written += renderer_.frame(shown_).size();
    if (!typed_.empty()) {
      const int k = typed_.front();
      typed_.pop_front();
      ++keys;
      return k;
    }
    for (;;) {
      if (std::optional<int> k = keys_.take()) {
        ++keys;
        return *k;
      }
      if (pos_ == bytes_.size()) {
        if (!keys_.partial()) throw kestrel::InputClosed{};
        keys_.flush();
        continue;
      }
      // As the bytes come out of a read: a few hundred at a time.
      const size_t n = std::min<size_t>(256, bytes_.size() - pos_);
      keys_.feed(bytes_.substr(pos_, n));
      pos_ += n;
    }
  }
  std::string line() override {
    std::string text;
    for (int k = key(); k != kestrel::kEnter; k = key())
      text += static_cast<char>(k);
    return text;
  }
  void pause(int) override {
    if (drill_) written += renderer_.frame(shown_).size();
  }
  bool done() const { return pos_ == bytes_.size() && !keys_.partial(); }
  // Keys typed ahead of the bytes still to come.
  void type(std::string_view text) {
    for (char k : text)
      typed_.push_back(k == '\r' ? static_cast<int>(kestrel::kEnter) : k);
  }

  size_t keys = 0, written = 0;

 private:
  kestrel::Renderer& renderer_;
  std::string_view bytes_;
  size_t pos_ = 0;
  kestrel::KeyDecoder keys_;
  std::deque<int> typed_;
  kestrel::Screen shown_;
  bool drill_ = false;
};

// Runs practices on `bytes` until they are used up; each practice
// starts with `start` typed first. Returns the seconds taken.
double practise(kestrel::Renderer& renderer, const std::string& start,
                const std::string& bytes, size_t& keys) {
  const auto begin = std::chrono::steady_clock::now();
  Typist typist(renderer, bytes);
  while (!typist.done()) {
    typist.type(start);
    try {
      kestrel::PracticeSession session(typist);
      kestrel::main(session.practice);
    } catch (const kestrel::InputClosed&) {
    }
  }
  keys = typist.keys;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin)
      .count();
}

// The bytes of the recorded waits told as lines of words, as the
// terminal tells them.
size_t linesBytes(const Recorder& recorder) {
  size_t bytes = 0;
  unsigned long told = 0;
  for (size_t i = 0; i < recorder.frames.size(); ++i) {
    const kestrel::Screen& frame = recorder.frames[i];
    if (frame.writes() == told) continue;
    const std::string words =
        kestrel::readWritten(frame, told, recorder.answered[i]);
    told = frame.writes();
    if (!words.empty()) bytes += words.size() + 1;
  }
  return bytes;
}

}  // namespace

// Usage: bench_bytes [-v] [-s] [TERM]; -v prints the bytes of each
// frame, -s times a few keys only (to check that it runs).
int main(int argc, char** argv) {
  bool verbose = false, smoke = false;
  const char* term = "xterm-256color";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-v") == 0) {
      verbose = true;
    } else if (std::strcmp(argv[i], "-s") == 0) {
      smoke = true;
    } else {
      term = argv[i];
    }
  }
  const int rows = 30, cols = 80;

  Recorder recorder("123456\n6\n11\n10\n8\n5\n3\n1\nn");
  try {
    kestrel::PracticeSession session(recorder);
    kestrel::dosum11(session.practice, 1);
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

  const size_t lineBytes = linesBytes(recorder);
  std::printf(
      "lines:   %zu bytes, %.1f per key (%zu keys)\n", lineBytes,
      static_cast<double>(lineBytes) / static_cast<double>(recorder.typed),
      recorder.typed);

  // Time per key: the worked example again and again.
  const int runs = smoke ? 20 : 5000;
  std::string example;
  for (int i = 0; i < runs; ++i) example += "123456\r6\r11\r10\r8\r5\r3\r1\rn";
  size_t keys = 0;
  double seconds = practise(renderer, "11\rx", example, keys);
  std::printf("per key: %.2f us (worked example, %zu keys)\n",
              seconds * 1e6 / static_cast<double>(keys), keys);

  // A paste of 1 MB of random bytes, none of them the terminal's signal
  // keys, into drills for 11.
  std::string paste;
  unsigned state = 12345;
  const size_t pasteSize = smoke ? 1u << 14 : 1u << 20;
  while (paste.size() < pasteSize) {
    state = state * 1103515245u + 12345u;
    const char b = static_cast<char>(state >> 23);
    if (b != 3 && b != 26 && b != 28) paste += b;
  }
  seconds = practise(renderer, "11\rx123456\r", paste, keys);
  std::printf("%zu KB paste: %.2f s (%zu keys)\n", pasteSize >> 10, seconds,
              keys);
  return 0;
}
