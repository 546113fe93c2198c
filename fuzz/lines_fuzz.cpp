// The line reader and the console operations. The first byte picks
// the mode.
//
// Lines: random typed lines read as numbers, each result checked
// against a reading of the same text done here: blanks skipped, a sign,
// digits, the 16-bit range; what stays pending is the rest.
//
// Console: the console operations in random order with extreme
// positions and colours, random text and typed keys. Cursor and text
// position stay on the 40x25 screen, and what typing changes on it is
// printable text in the colours the cells had.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/lines.h"
#include "console/screen.h"

namespace {

using kestrel::LineReader;

void check(bool ok) {
  if (!ok) std::abort();
}

bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

struct OutOfLines {};

// What a read of `text` gives: the result, the value, and how much of
// the text it takes (all of it when it ends before a number).
LineReader::Result expected(const std::string& text, long& value,
                            size_t& used) {
  size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  const size_t start = i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || !digit(text[i])) {
    const size_t end = text.find('\n', start);
    used = end == std::string::npos ? text.size() : end + 1;
    return LineReader::Result::NoNumber;
  }
  long magnitude = 0;
  for (; i < text.size() && digit(text[i]); ++i)
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), 100000L);
  used = i;
  value = negative ? -magnitude : magnitude;
  return value < SHRT_MIN || value > SHRT_MAX ? LineReader::Result::OutOfRange
                                              : LineReader::Result::Number;
}

void linesMode(FuzzedDataProvider& data) {
  LineReader reader;
  for (int reads = 0; reads < 64; ++reads) {
    // The text the read sees: what is pending, then the lines it asks for.
    std::string text = reader.pending();
    auto next = [&]() -> std::string {
      if (data.remaining_bytes() == 0) throw OutOfLines{};
      std::string line = data.ConsumeRandomLengthString(24);
      for (char& c : line)
        if (c == '\n') c = ' ';
      line += '\n';
      text += line;
      return line;
    };
    short value = 0;
    LineReader::Result got;
    try {
      got = reader.readNumber(next, value);
    } catch (const OutOfLines&) {
      return;
    }
    // The reader drops blank lines before it: they count for nothing.
    long want = 0;
    size_t used = 0;
    check(got == expected(text, want, used));
    if (got == LineReader::Result::Number) check(value == want);
    check(reader.pending() == text.substr(used));
  }
}

// Keys from the fuzzer; when they run out the input is closed.
class Keys : public kestrel::Device {
 public:
  explicit Keys(FuzzedDataProvider& data) : data_(data) {}
  void writePlain(std::string_view) override {}
  void enterDrill() override {}
  void show(const kestrel::Screen&) override {}
  int key() override {
    if (data_.remaining_bytes() == 0 || ++keys_ > 4096)
      throw kestrel::InputClosed{};
    switch (data_.ConsumeIntegralInRange(0, 7)) {
      case 0:
        return kestrel::kEnter;
      case 1:
        return kestrel::kBackspace;
      case 2:
        return kestrel::kNoKey;
      case 3:
        return data_.ConsumeIntegral<unsigned char>();
      default:
        return data_.ConsumeIntegralInRange<int>('+', '9');
    }
  }
  std::string line() override {
    if (data_.remaining_bytes() == 0) throw kestrel::InputClosed{};
    return data_.ConsumeRandomLengthString(48);
  }
  void pause(int) override {}

 private:
  FuzzedDataProvider& data_;
  int keys_ = 0;
};

void onScreen() {
  const kestrel::Screen& s = kestrel::screen();
  check(s.cursorRow() >= 1 && s.cursorRow() <= kestrel::kRows);
  check(s.cursorCol() >= 1 && s.cursorCol() <= kestrel::kCols);
  check(s.textRow() >= 1 && s.textRow() <= kestrel::kRows);
  check(s.textCol() >= 1 && s.textCol() <= kestrel::kCols);
}

int extreme(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return data.ConsumeIntegral<int>();
    case 1:
      return data.ConsumeBool() ? INT_MIN : INT_MAX;
    default:
      return data.ConsumeIntegralInRange(-2, 42);
  }
}

void consoleMode(FuzzedDataProvider& data) {
  Keys keys(data);
  kestrel::attach(&keys);
  if (data.ConsumeBool()) kestrel::_setvideomode(1);
  try {
    while (data.remaining_bytes() > 0) {
      switch (data.ConsumeIntegralInRange(0, 7)) {
        case 0:
          kestrel::_settextposition(extreme(data), extreme(data));
          break;
        case 1:
          kestrel::_settextcolor(extreme(data));
          break;
        case 2:
          kestrel::_outtext(data.ConsumeRandomLengthString(60).c_str());
          break;
        case 3:
          kestrel::printf("%s", data.ConsumeRandomLengthString(60).c_str());
          break;
        case 4:
          kestrel::printf("%d", extreme(data));
          break;
        case 5:
          kestrel::getch();
          break;
        default: {
          // Typing changes only cells it echoes into, with printable
          // characters or blanks, in the colours they had.
          const kestrel::Screen before = kestrel::screen();
          short value = 0;
          kestrel::scanf("%d", &value);
          const kestrel::Screen& after = kestrel::screen();
          for (int r = 1; r <= kestrel::kRows; ++r) {
            if (std::memcmp(before.cells(r).data(), after.cells(r).data(),
                            sizeof before.cells(r)) == 0)
              continue;
            for (int c = 0; c < kestrel::kCols; ++c) {
              const kestrel::Cell& was = before.cells(r)[c];
              const kestrel::Cell& now = after.cells(r)[c];
              if (was == now) continue;
              check(now.colour == was.colour);
              check(kestrel::isPrintable(now.ch));
            }
          }
        }
      }
      onScreen();
    }
  } catch (const kestrel::InputClosed&) {
  }
  onScreen();
  kestrel::attach(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  if (data.ConsumeBool()) {
    linesMode(data);
  } else {
    consoleMode(data);
  }
  return 0;
}
