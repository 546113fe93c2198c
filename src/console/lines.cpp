/*
 * Takes numbers off a buffer of typed text and asks the caller for another line only once nothing
 * but blanks is left, so "3 4" typed at once answers two reads.
 */
#include "console/lines.h"

#include <cctype>
#include <cstddef>

namespace kestrel {

namespace {
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

LineReader::Result LineReader::readNumber(
    const std::function<std::string()>& nextLine, short& value) {
  std::size_t i = 0;
  for (;;) {
    while (i < pending_.size() && isBlank(pending_[i])) ++i;
    if (i < pending_.size()) break;
    pending_.clear();
    i = 0;
    pending_ = nextLine();
  }

  bool negative = false;
  if (pending_[i] == '+' || pending_[i] == '-') {
    negative = pending_[i] == '-';
    ++i;
  }
  if (i >= pending_.size() || !isDigit(pending_[i])) {
    // Not a number: the rest of this line goes.
    const std::size_t end = pending_.find('\n', i);
    pending_.erase(0, end == std::string::npos ? pending_.size() : end + 1);
    return Result::NoNumber;
  }

  long magnitude = 0;
  bool tooBig = false;
  for (; i < pending_.size() && isDigit(pending_[i]); ++i) {
    magnitude = magnitude * 10 + (pending_[i] - '0');
    // Held at 32768, one past the largest short: -32768 still passes, and a long run of digits
    // cannot overflow. tooBig remembers the cut, so -32769 is refused rather than read as -32768.
    if (magnitude > 32768) {
      tooBig = true;
      magnitude = 32768;
    }
  }
  pending_.erase(0, i);

  const long number = negative ? -magnitude : magnitude;
  if (tooBig || number > 32767) return Result::OutOfRange;
  value = static_cast<short>(number);
  return Result::Number;
}

}  // namespace kestrel
