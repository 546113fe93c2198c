// Every key the console knows: a printable character by its own code,
// or one of the codes below. Devices turn what they read into these.
#pragma once

namespace kestrel {

enum Key : int {
  kNoKey = 0,      // a key that means nothing: cursor, function keys
  kBackspace = 8,  // also the byte Ctrl-H sends
  kEnter = 13,
  kEscape = 27,  // also the byte that starts an escape sequence
};

// The printable characters of ASCII: the only ones a typed line takes.
constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;
constexpr bool isPrintable(int key) {
  return key >= kFirstPrintable && key <= kLastPrintable;
}

}  // namespace kestrel
