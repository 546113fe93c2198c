// The key decoder. The first byte picks the mode.
//
// Bytes: random bytes in segments, each followed or not by a quiet
// gap, fed once a segment at a time and once in random chunks. The keys
// must not depend on the chunks, never outnumber the bytes and gaps,
// and be only the codes the console knows.
//
// Grammar: well-formed keys and sequences, each with the keys it
// promises; the decoder must give exactly those.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/key.h"
#include "terminal/decoder.h"

namespace {

using kestrel::KeyDecoder;

struct Segment {
  std::string bytes;
  bool gap;  // the input goes quiet after it
};

void take(KeyDecoder& decoder, std::vector<int>& keys) {
  while (std::optional<int> k = decoder.take()) keys.push_back(*k);
}

void check(bool ok) {
  if (!ok) std::abort();
}

// Every segment in one feed, with a flush at each gap.
std::vector<int> whole(const std::vector<Segment>& segments) {
  KeyDecoder decoder;
  std::vector<int> keys;
  for (const Segment& s : segments) {
    decoder.feed(s.bytes);
    if (s.gap) decoder.flush();
    take(decoder, keys);
  }
  return keys;
}

// The same bytes in chunks of the sizes given, without new gaps.
std::vector<int> chunked(const std::vector<Segment>& segments,
                         FuzzedDataProvider& data) {
  KeyDecoder decoder;
  std::vector<int> keys;
  for (const Segment& s : segments) {
    for (size_t at = 0; at < s.bytes.size();) {
      const size_t n =
          data.ConsumeIntegralInRange<size_t>(1, s.bytes.size() - at);
      decoder.feed(std::string_view(s.bytes).substr(at, n));
      at += n;
      if (data.ConsumeBool()) take(decoder, keys);
    }
    if (s.gap) decoder.flush();
    take(decoder, keys);
  }
  return keys;
}

// A character beyond ASCII, as a whole UTF-8 sequence gives it: no C1
// control, no surrogate, nothing past U+10FFFF.
bool character(int key) {
  return key >= 0xa0 && key <= 0x10ffff && (key < 0xd800 || key > 0xdfff);
}

bool known(int key) {
  return key == kestrel::kNoKey || key == kestrel::kEnter ||
         key == kestrel::kBackspace || key == kestrel::kEscape ||
         (key > 0 && key < 0x20) || kestrel::isPrintable(key) || character(key);
}

void bytesMode(FuzzedDataProvider& data) {
  std::vector<Segment> segments;
  size_t bytes = 0, gaps = 0;
  while (data.remaining_bytes() > 0 && segments.size() < 64) {
    Segment s;
    s.bytes = data.ConsumeRandomLengthString(32);
    s.gap = data.ConsumeBool();
    bytes += s.bytes.size();
    gaps += s.gap;
    segments.push_back(std::move(s));
  }
  const std::vector<int> keys = whole(segments);
  check(keys.size() <= bytes + gaps);
  for (int k : keys) check(known(k));
  check(chunked(segments, data) == keys);
}

// One well-formed key: its bytes, and the key it gives (kItself: its
// one byte).
constexpr int kItself = -1;
struct Item {
  std::string bytes;
  int key;
  bool gap = false;  // needs a quiet gap after it (a lone ESC)
};

Item item(FuzzedDataProvider& data, bool afterCr) {
  constexpr char kEsc = '\x1b';
  auto printable = [&] {
    return static_cast<char>(data.ConsumeIntegralInRange<int>(0x20, 0x7e));
  };
  auto params = [&] {
    std::string p;
    for (int n = data.ConsumeIntegralInRange(0, 4); n > 0; --n)
      p += static_cast<char>(data.ConsumeIntegralInRange<int>(0x20, 0x3f));
    return p;
  };
  auto final = [&] {
    return static_cast<char>(data.ConsumeIntegralInRange<int>(0x40, 0x7e));
  };
  switch (data.ConsumeIntegralInRange(0, 11)) {
    case 0:
      return {std::string(1, printable()), kItself};
    case 1:
      return {"\r", kestrel::kEnter};
    case 2:
      return {"\r\n", kestrel::kEnter};
    case 3:
      // A bare LF right after a CR would pair with it.
      if (afterCr) return {"\r", kestrel::kEnter};
      return {"\n", kestrel::kEnter};
    case 4:
      return {data.ConsumeBool() ? "\x7f" : "\b", kestrel::kBackspace};
    case 5: {
      // ESC [ [ is the Linux console's prefix, below.
      const std::string p = params();
      const char f = final();
      return {
          std::string(1, kEsc) + '[' + p + (p.empty() && f == '[' ? 'A' : f),
          kestrel::kNoKey};
    }
    case 6:
      return {std::string(1, kEsc) + 'O' + params() + final(), kestrel::kNoKey};
    case 7:
      return {std::string(1, kEsc) + "[[" + final(), kestrel::kNoKey};
    case 8: {
      // Alt with a key: ESC and a byte that starts no sequence.
      char c = printable();
      if (c == '[' || c == 'O') c = 'x';
      return {std::string(1, kEsc) + c, kestrel::kNoKey};
    }
    case 9:
      return {std::string(1, kEsc), kestrel::kEscape, true};
    case 10: {
      // A character beyond ASCII, two to four bytes.
      const int extra = data.ConsumeIntegralInRange(1, 3);
      std::string s(1, static_cast<char>(extra == 1   ? 0xc2
                                         : extra == 2 ? 0xe2
                                                      : 0xf0));
      int code = extra == 1 ? 2 : extra == 2 ? 2 : 0;
      for (int i = 0; i < extra; ++i) {
        const int b = data.ConsumeIntegralInRange<int>(0x80, 0xbf);
        s += static_cast<char>(b);
        code = (code << 6) | (b & 0x3f);
      }
      // Its code point, unless overlong, a surrogate or a C1 control.
      const int least = extra == 1 ? 0xa0 : extra == 2 ? 0x800 : 0x10000;
      const bool sound = code >= least && (code < 0xd800 || code > 0xdfff);
      return {s, sound ? code : kestrel::kNoKey};
    }
    default:
      // ESC before a sequence: two keys, the first in `key`, the second
      // given by the sequence that follows.
      return {std::string(1, kEsc), kestrel::kNoKey};
  }
}

void grammarMode(FuzzedDataProvider& data) {
  std::vector<Segment> segments(1);
  std::vector<int> promised;
  bool afterCr = false;
  while (data.remaining_bytes() > 0 && promised.size() < 256) {
    Item it = item(data, afterCr);
    if (it.bytes == "\x1b" && !it.gap) {
      // ESC ESC [ A: a key for the first ESC, one for the sequence.
      it.bytes += "\x1b[A";
      promised.push_back(kestrel::kNoKey);
    }
    segments.back().bytes += it.bytes;
    promised.push_back(
        it.key != kItself ? it.key : static_cast<unsigned char>(it.bytes[0]));
    afterCr = it.bytes.back() == '\r';
    if (it.gap || data.ConsumeBool()) {
      segments.back().gap = true;
      segments.push_back(Segment{});
      afterCr = false;
    }
  }
  check(whole(segments) == promised);
  check(chunked(segments, data) == promised);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  if (data.ConsumeBool()) {
    grammarMode(data);
  } else {
    bytesMode(data);
  }
  return 0;
}
