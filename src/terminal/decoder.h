// Turns the bytes a terminal sends into keys: characters, Enter,
// Backspace, and one kNoKey for each escape sequence or character the
// drills have no use for. Pure: the device feeds bytes and tells it
// when the input went quiet.
#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "console/key.h"

namespace kestrel {

// How long the device waits after a lone ESC before taking it as the
// Escape key rather than the start of a sequence.
constexpr int kEscTimeoutMs = 100;

// How long it waits for the rest of a character begun (a slow link may
// part its bytes): a lead byte with nothing after it is then dropped.
constexpr int kCharTimeoutMs = 1000;

class KeyDecoder {
 public:
  // Takes bytes as they come. A character beyond ASCII in UTF-8 is one
  // key, its code point (a translation's own letter at the closing
  // question, "т"); an overlong or damaged one is kNoKey.
  void feed(std::string_view bytes);

  // No more bytes came within quietMs(): a lone ESC becomes the Escape
  // key, an unfinished sequence or character one kNoKey.
  void flush();

  // The next decoded key, if any.
  std::optional<int> take();

  // True while what the next bytes mean depends on a quiet gap: bytes
  // of an unfinished key are held, or a CR came whose LF may follow.
  // The device then waits only quietMs() for more, then calls flush.
  bool partial() const { return state_ != State::kGround || afterCr_; }

  // How long the device waits for more before it calls flush: -1 while
  // nothing is partial, kCharTimeoutMs within a character, else
  // kEscTimeoutMs.
  int quietMs() const {
    if (!partial()) return -1;
    return state_ == State::kUtf8 ? kCharTimeoutMs : kEscTimeoutMs;
  }

 private:
  // kCsi and kSs3 just after ESC [ and ESC O, kSeq among the parameter
  // bytes of either.
  enum class State { kGround, kEsc, kCsi, kCsiBracket, kSs3, kSeq, kUtf8 };

  void byte(unsigned char b);
  void ground(unsigned char b);
  void emit(int key) { keys_.push_back(key); }

  std::deque<int> keys_;
  State state_ = State::kGround;
  int utf8Left_ = 0;      // continuation bytes still expected
  int utf8Code_ = 0;      // the character's bits so far
  int utf8Least_ = 0;     // the least code its length may encode
  bool afterCr_ = false;  // an LF now is the second half of CR LF
};

}  // namespace kestrel
