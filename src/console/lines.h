// Reading numbers out of typed lines: blanks and empty lines are
// skipped, then an optional sign and digits; what follows stays pending
// for the next read, and a line that does not begin with a number is
// dropped to its end.
#pragma once

#include <functional>
#include <string>

namespace kestrel {

class LineReader {
 public:
  enum class Result { Number, NoNumber, OutOfRange };

  // `nextLine` waits for one more typed line and returns it with its
  // line end. On Number, `value` holds what was read; on OutOfRange
  // the digits were beyond the 16-bit range and were consumed without
  // being taken as any number.
  Result readNumber(const std::function<std::string()>& nextLine, short& value);

  const std::string& pending() const { return pending_; }
  void clear() { pending_.clear(); }

 private:
  std::string pending_;
};

}  // namespace kestrel
