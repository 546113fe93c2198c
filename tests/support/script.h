// A scripted keyboard for running practices and drills in-process: it
// replays keys, keeps the plain output, and ends the input when the
// script runs out.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/charset.h"
#include "console/console.h"
#include "console/device.h"
#include "drill/drill.h"
#include "kestrel.h"

namespace kestrel::testing {

class ScriptedKeys : public Device {
 public:
  // Each character (UTF-8) is one key; "\n" is Enter, "\b" Backspace
  // and "\x01" a key without a character (a cursor key).
  explicit ScriptedKeys(std::string_view keys = {}) { type(keys); }

  void type(std::string_view keys) {
    for (char32_t k : decodeUtf8(keys)) {
      if (k == '\n') {
        keys_.push_back(kEnter);
      } else if (k == '\b') {
        keys_.push_back(kBackspace);
      } else if (k == '\x01') {
        keys_.push_back(kNoKey);
      } else {
        keys_.push_back(static_cast<int>(k));
      }
    }
  }

  void writePlain(std::string_view text) override { plain += text; }
  void enterDrill() override { ++drills; }
  void show(const Screen&) override { ++shows; }
  int key() override {
    if (keys_.empty() && onDry) onDry(*this);
    if (keys_.empty()) throw InputClosed{};
    const int k = keys_.front();
    keys_.pop_front();
    return k;
  }
  std::string line() override {
    std::string text;
    for (;;) {
      const int k = key();
      if (k == kEnter) break;
      if (k == kBackspace && !text.empty()) text.pop_back();
      if (isPrintable(k)) text += static_cast<char>(k);
    }
    plain += text + "\n";  // the terminal's own echo
    return text;
  }
  void pause(int ms) override { paused += ms; }

  std::size_t keysLeft() const { return keys_.size(); }

  // Called when the program waits and the script has run dry: it may
  // check the screen and type more. Without more keys the input ends.
  std::function<void(ScriptedKeys&)> onDry;

  // Types the next line of `lines` at each wait until they run out,
  // first calling `check` with the line's index so a test can look at
  // the screen the learner sees before typing it.
  void typeEachWait(std::vector<std::string> lines,
                    std::function<void(std::size_t)> check = nullptr) {
    auto next = std::make_shared<std::size_t>(0);
    onDry = [lines = std::move(lines), check = std::move(check),
             next](ScriptedKeys& keys) {
      if (*next >= lines.size()) return;
      if (check) check(*next);
      keys.type(lines[(*next)++]);
    };
  }

  std::string plain;
  int drills = 0;
  int shows = 0;
  int paused = 0;

 private:
  std::deque<int> keys_;
};

// A fresh console and practice over a scripted keyboard.
struct Session {
  explicit Session(std::string_view typed = {}) : keys(typed) {}
  ScriptedKeys keys;
  PracticeSession on{keys};
  Practice& practice = on.practice;
};

// A keyboard that works a drill out without knowing the rule: it types
// `number` and Enter, then at every question tries the values from `lo`
// up, one line each, until the drill takes one (the row `wrongRow` no
// longer starts with "wrong"), and answers the closing question "n".
// `taken` lists the value each step took, from the first step on.
class AnswerFinder : public Device {
 public:
  AnswerFinder(const std::string& number, int wrongRow, int lo = -3,
               int hi = 40)
      : wrongRow_(wrongRow), lo_(lo), hi_(hi), value_(lo) {
    for (char k : number) queue_.push_back(static_cast<unsigned char>(k));
    queue_.push_back(kEnter);
  }

  void writePlain(std::string_view) override {}
  void enterDrill() override {}
  void show(const Screen&) override {}
  std::string line() override { throw InputClosed{}; }
  void pause(int) override {}

  int key() override {
    if (queue_.empty()) nextAnswer();
    const int k = queue_.front();
    queue_.pop_front();
    return k;
  }

  std::vector<int> taken;
  bool closed = false;

 private:
  void nextAnswer() {
    if (tried_) {
      if (screen().rowText(wrongRow_).rfind("wrong", 0) == 0) {
        ++value_;
      } else {
        taken.push_back(value_);
        value_ = lo_;
      }
    }
    for (int row = 2; row <= 5; ++row) {
      if (screen().rowText(row).find("do you wish to continue") !=
          std::string::npos) {
        closed = true;
        queue_.push_back('n');
        return;
      }
    }
    if (value_ > hi_) throw std::runtime_error("no value was taken");
    for (char k : std::to_string(value_)) {
      queue_.push_back(static_cast<unsigned char>(k));
    }
    queue_.push_back(kEnter);
    tried_ = true;
  }

  int wrongRow_, lo_, hi_, value_;
  bool tried_ = false;
  std::deque<int> queue_;
};

// Names each case of a parameterised test by its `name`, as in
// INSTANTIATE_TEST_SUITE_P(Suite, Test, Values(...), CaseName()).
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& c) const {
    return c.param.name;
  }
};

// The characters of a row, columns `from` to `to`.
inline std::string text(int row, int from = 1, int to = kCols) {
  return screen().rowText(row).substr(from - 1, to - from + 1);
}

inline int colourAt(int row, int col) { return screen().at(row, col).colour; }
// The character of a cell as its code page 437 code, as rowText has it.
inline char charAt(int row, int col) {
  return screen().rowText(row)[std::clamp(col, 1, kCols) - 1];
}

// The product as the answer row shows it: its digits in blue, left to
// right, with nothing else in between.
inline std::string answerRow() {
  std::string digits;
  for (int col = 1; col <= kCols; ++col) {
    const Cell& cell = screen().at(15, col);
    if (cell.colour == kBlue && cell.ch != ' ')
      digits += screen().rowText(15)[col - 1];
  }
  return digits;
}

// Cells of a row that show a mark or digit: "col:char:colour" for each
// painted cell that is not hidden (colour 0) and not blank.
inline std::string visible(int row) {
  std::string out;
  for (int col = 1; col <= kCols; ++col) {
    const Cell& cell = screen().at(row, col);
    if (cell.colour == 0 || cell.colour == kLightGrey || cell.ch == ' ')
      continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(col) + ':' + screen().rowText(row)[col - 1] + ':' +
           std::to_string(cell.colour);
  }
  return out;
}

}  // namespace kestrel::testing
