#include "terminal/decoder.h"

namespace kestrel {

namespace {

// What the Backspace key of most terminals sends.
constexpr unsigned char kDel = 0x7f;

bool isFinal(unsigned char b) { return b >= 0x40 && b <= 0x7e; }
// Parameter (0x30-0x3F) and intermediate (0x20-0x2F) bytes of a CSI.
bool isInner(unsigned char b) { return b >= 0x20 && b <= 0x3f; }
bool isContinuation(unsigned char b) { return (b & 0xc0) == 0x80; }

// A decoded character as a key: kNoKey for an overlong form, a
// surrogate or a code beyond Unicode, and for the C1 controls.
int character(int code, int least) {
  if (code < least || code > 0x10ffff) return kNoKey;
  if (code >= 0xd800 && code <= 0xdfff) return kNoKey;
  if (code < 0xa0) return kNoKey;
  return code;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (char c : bytes) byte(static_cast<unsigned char>(c));
}

void KeyDecoder::flush() {
  // After a quiet gap an LF is an Enter of its own, not the end of CR LF.
  afterCr_ = false;
  if (state_ == State::kEsc) {
    emit(kEscape);
  } else if (state_ != State::kGround) {
    emit(kNoKey);
  }
  state_ = State::kGround;
}

std::optional<int> KeyDecoder::take() {
  if (keys_.empty()) return std::nullopt;
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::byte(unsigned char b) {
  bool afterCr = afterCr_;
  afterCr_ = false;
  switch (state_) {
    case State::kGround:
      if (b == '\n' && afterCr) return;
      ground(b);
      return;
    case State::kEsc:
      if (b == '[') {
        state_ = State::kCsi;
      } else if (b == 'O') {
        state_ = State::kSs3;
      } else if (b == kEscape) {
        // ESC ESC: the first is a key that means nothing (Alt+Esc, or
        // Esc typed just before a cursor key); the second starts anew.
        emit(kNoKey);
      } else {
        // Alt with a key, or ESC before any other byte: one key that
        // means nothing.
        state_ = State::kGround;
        emit(kNoKey);
      }
      return;
    case State::kCsi:
      // The Linux console sends F1-F5 as ESC [ [ letter.
      if (b == '[') {
        state_ = State::kCsiBracket;
        return;
      }
      [[fallthrough]];
    case State::kSs3:
    case State::kSeq:
      if (isInner(b)) {
        state_ = State::kSeq;
        return;
      }
      state_ = State::kGround;
      emit(kNoKey);
      // A byte that cannot be part of the sequence cuts it short and
      // counts on its own.
      if (!isFinal(b)) ground(b);
      return;
    case State::kCsiBracket:
      state_ = State::kGround;
      emit(kNoKey);
      if (!isFinal(b)) ground(b);
      return;
    case State::kUtf8:
      if (isContinuation(b)) {
        utf8Code_ = (utf8Code_ << 6) | (b & 0x3f);
        if (--utf8Left_ == 0) {
          state_ = State::kGround;
          emit(character(utf8Code_, utf8Least_));
        }
        return;
      }
      state_ = State::kGround;
      emit(kNoKey);
      ground(b);
      return;
  }
}

void KeyDecoder::ground(unsigned char b) {
  if (b == '\r') {
    afterCr_ = true;
    emit(kEnter);
  } else if (b == '\n') {
    emit(kEnter);
  } else if (b == kBackspace || b == kDel) {
    emit(kBackspace);
  } else if (b == kEscape) {
    state_ = State::kEsc;
  } else if (b < 0x80) {
    emit(b);
  } else if (b >= 0xc2 && b <= 0xf4) {
    state_ = State::kUtf8;
    utf8Left_ = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : 1;
    utf8Code_ = b & (0x3f >> utf8Left_);
    utf8Least_ = utf8Left_ == 1 ? 0x80 : utf8Left_ == 2 ? 0x800 : 0x10000;
  } else {
    emit(kNoKey);  // a byte that starts no character
  }
}

}  // namespace kestrel
