// Whole practices through a scripted keyboard that types what the
// fuzzer chooses: a multiplier, numbers, right and wrong answers, odd
// keys, and the end of the input once the key budget is spent. Every
// practice ends, the screen's positions stay on the 40x25 model, a
// drill stays within the rows of the smallest window that shows it, and
// at every closing question the answer row reads the multiplier times
// the number on the digit row.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/device.h"
#include "console/screen.h"
#include "drill/drill.h"
#include "kestrel.h"
#include "rules/rules.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

constexpr int kBudget = 800;  // keys per practice

// The digits of `colour` on `row`, left to right, as a number.
long numberOn(int row, int colour) {
  long value = 0;
  for (const kestrel::Cell& cell : kestrel::screen().cells(row)) {
    if (cell.colour == colour && cell.ch >= '0' && cell.ch <= '9')
      value = value * 10 + (cell.ch - '0');
  }
  return value;
}

bool rowStarts(int row, std::string_view text) {
  const auto& cells = kestrel::screen().cells(row);
  for (size_t i = 0; i < text.size(); ++i) {
    if (cells[i].ch != static_cast<unsigned char>(text[i])) return false;
  }
  return true;
}

class Keyboard : public kestrel::Device {
 public:
  explicit Keyboard(FuzzedDataProvider& data) : data_(data) {}

  void writePlain(std::string_view) override {}
  void enterDrill() override {
    ++drills_;
    checked_ = false;
  }
  void show(const kestrel::Screen&) override { onScreen(); }
  void pause(int) override { onScreen(); }

  std::string line() override {
    if (data_.remaining_bytes() == 0) throw kestrel::InputClosed{};
    if (data_.ConsumeIntegralInRange(0, 7) == 0)
      return data_.ConsumeRandomLengthString(8);
    // Any rule of the table, a new one too.
    const std::size_t last = std::size(kestrel::kRules) - 1;
    return std::to_string(
        kestrel::kRules[data_.ConsumeIntegralInRange<std::size_t>(0, last)]
            .mult);
  }

  int key() override {
    onScreen();
    closingQuestion();
    if (queue_.empty()) plan();
    if (queue_.empty() || ++keys_ > kBudget) throw kestrel::InputClosed{};
    const int k = queue_.front();
    queue_.pop_front();
    return k;
  }

  // The practice being typed, for its multiplier.
  const kestrel::Practice* practice = nullptr;

 private:
  void onScreen() const {
    const kestrel::Screen& s = kestrel::screen();
    check(s.cursorRow() >= 1 && s.cursorRow() <= kestrel::kRows);
    check(s.cursorCol() >= 1 && s.cursorCol() <= kestrel::kCols);
    check(s.textRow() >= 1 && s.textRow() <= kestrel::kRows);
    check(s.textCol() >= 1 && s.textCol() <= kestrel::kCols);
    // A drill keeps to the rows a window of kRowsInUse shows whole: it
    // paints above the last of them, where the cursor may rest.
    if (drills_ == 0) return;
    check(s.cursorRow() <= kestrel::kRowsInUse);
    for (int row = kestrel::kRowsInUse; row <= kestrel::kRows; ++row) {
      for (const kestrel::Cell& cell : s.cells(row)) check(cell.ch == ' ');
    }
  }

  // Once per drill, at its closing question.
  void closingQuestion() {
    if (checked_ || drills_ == 0) return;
    for (int row = 2; row <= 5; ++row) {
      if (!rowStarts(row, "do you wish to continue")) continue;
      checked_ = true;
      check(numberOn(15, kestrel::kBlue) ==
            practice->mult * numberOn(12, kestrel::kCyan));
      return;
    }
  }

  // Where a drill says "wrong" and "correct".
  int wrongRow() const {
    if (practice->mult == 11 || practice->mult == 12) return 2;
    return practice->mult == 3 ? 5 : 4;
  }

  void type(const std::string& text) {
    for (char c : text)
      queue_.push_back(c == '\n' ? kestrel::kEnter
                                 : static_cast<unsigned char>(c));
  }

  void plan() {
    // Working out a right answer: the next value after each wrong one.
    // Most answers lie between 0 and 40, a few just below 0.
    if (solving_) {
      if (rowStarts(wrongRow(), "wrong") && value_ != -3) {
        value_ = value_ == 40 ? -1 : value_ < 0 ? value_ - 1 : value_ + 1;
        type(std::to_string(value_) + "\n");
        return;
      }
      solving_ = false;
    }
    if (data_.remaining_bytes() == 0) return;
    switch (data_.ConsumeIntegralInRange(0, 9)) {
      case 0:
        type(std::string(1, data_.ConsumeIntegralInRange<char>('0', '9')));
        break;
      case 1:
        queue_.push_back(kestrel::kEnter);
        break;
      case 2:
        type(std::string(1, "nNy"[data_.ConsumeIntegralInRange(0, 2)]));
        break;
      case 3:
        queue_.push_back(data_.ConsumeBool() ? data_.ConsumeIntegral<uint8_t>()
                                             : kestrel::kBackspace);
        break;
      case 4: {
        // A number for the entry: up to seven digits.
        std::string digits;
        for (int n = data_.ConsumeIntegralInRange(0, 7); n > 0; --n)
          digits += data_.ConsumeIntegralInRange<char>('0', '9');
        type(digits + "\n");
        break;
      }
      case 5:
        type(std::to_string(data_.ConsumeIntegralInRange(-40, 40)) + "\n");
        break;
      default:
        solving_ = true;
        value_ = 0;
        type("0\n");
    }
  }

  FuzzedDataProvider& data_;
  std::deque<int> queue_;
  int keys_ = 0, drills_ = 0, value_ = 0;
  bool solving_ = false, checked_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  Keyboard keyboard(data);
  try {
    kestrel::PracticeSession session(keyboard);
    keyboard.practice = &session.practice;
    kestrel::main(session.practice);
  } catch (const kestrel::InputClosed&) {
  }
  return 0;
}
