#include "terminal/decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/device.h"

namespace kestrel {
namespace {

struct Case {
  const char* name;
  std::string bytes;
  bool flushAtEnd;  // the input goes quiet after the bytes
  std::vector<int> keys;
};

std::vector<int> drain(KeyDecoder& decoder) {
  std::vector<int> keys;
  while (std::optional<int> k = decoder.take()) keys.push_back(*k);
  return keys;
}

std::vector<int> decodeWhole(const Case& c) {
  KeyDecoder decoder;
  decoder.feed(c.bytes);
  if (c.flushAtEnd) decoder.flush();
  return drain(decoder);
}

// The same bytes arriving one read at a time.
std::vector<int> decodeByteByByte(const Case& c) {
  KeyDecoder decoder;
  std::vector<int> keys;
  for (char b : c.bytes) {
    decoder.feed(std::string(1, b));
    for (int k : drain(decoder)) keys.push_back(k);
  }
  if (c.flushAtEnd) decoder.flush();
  for (int k : drain(decoder)) keys.push_back(k);
  return keys;
}

const Case kCases[] = {
    {"printable", "a1 ~", false, {'a', '1', ' ', '~'}},
    {"cr", "\r", false, {kEnter}},
    {"lf", "\n", false, {kEnter}},
    {"cr lf is one enter", "1\r\n2", false, {'1', kEnter, '2'}},
    {"lf cr is two", "\n\r", false, {kEnter, kEnter}},
    {"two cr", "\r\r", false, {kEnter, kEnter}},
    {"two lf", "\n\n", false, {kEnter, kEnter}},
    {"lf after cr then key", "\r5\n", false, {kEnter, '5', kEnter}},
    {"backspace and delete", "\b\x7f", false, {kBackspace, kBackspace}},
    {"other controls as themselves", "\x01\t\x03", false, {1, 9, 3}},
    {"cursor key", "\x1b[A7", false, {kNoKey, '7'}},
    {"ss3 key", "\x1bOP8", false, {kNoKey, '8'}},
    {"csi with parameters", "\x1b[1;5C4", false, {kNoKey, '4'}},
    {"csi with intermediate", "\x1b[2 q", false, {kNoKey}},
    {"function key with tilde", "\x1b[15~", false, {kNoKey}},
    {"linux console f1", "\x1b[[A1", false, {kNoKey, '1'}},
    {"ss3 with modifier", "\x1bO5P2", false, {kNoKey, '2'}},
    {"alt with a key", "\x1bx3", false, {kNoKey, '3'}},
    {"two keys back to back", "\x1b[B\x1b[C", false, {kNoKey, kNoKey}},
    {"lone escape", "\x1b", true, {kEscape}},
    {"cut csi", "\x1b[1;", true, {kNoKey}},
    {"csi cut by enter", "\x1b[1\r", false, {kNoKey, kEnter}},
    {"csi cut by escape", "\x1b[\x1b[A", false, {kNoKey, kNoKey}},
    {"escape before a cursor key", "\x1b\x1b[A6", false, {kNoKey, kNoKey, '6'}},
    {"three escapes", "\x1b\x1b\x1b", true, {kNoKey, kNoKey, kEscape}},
    {"linux f-key cut by escape", "\x1b[[\x1b[A", false, {kNoKey, kNoKey}},
    // A character beyond ASCII is its code point: a translation's own
    // letter at the closing question ("т"); a damaged one means nothing.
    {"utf-8 two bytes", "\xc3\xa9", false, {0xe9}},
    {"cyrillic letter", "\xd1\x82\xd0\xa2", false, {0x442, 0x422}},
    {"utf-8 three bytes",
     "\xe2\x82\xac"
     "1",
     false,
     {0x20ac, '1'}},
    {"utf-8 four bytes", "\xf0\x9f\x98\x80", false, {0x1f600}},
    {"overlong utf-8", "\xe0\x80\xaf", false, {kNoKey}},
    {"utf-8 surrogate", "\xed\xa0\x80", false, {kNoKey}},
    {"utf-8 c1 control", "\xc2\x85", false, {kNoKey}},
    {"stray continuation",
     "\x80"
     "a",
     false,
     {kNoKey, 'a'}},
    {"utf-8 cut by ascii",
     "\xe2\x82"
     "a",
     false,
     {kNoKey, 'a'}},
    {"invalid lead bytes", "\xc0\xff", false, {kNoKey, kNoKey}},
    {"cut utf-8 at the end", "\xe2", true, {kNoKey}},
};

TEST(KeyDecoder, DecodesEachCaseWholeAndByteByByte) {
  for (const Case& c : kCases) {
    EXPECT_EQ(decodeWhole(c), c.keys) << c.name;
    EXPECT_EQ(decodeByteByByte(c), c.keys) << c.name << " (byte by byte)";
  }
}

TEST(KeyDecoder, HoldsAPartialKeyUntilFlushed) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_TRUE(decoder.partial());
  EXPECT_EQ(decoder.take(), std::nullopt);
  decoder.flush();
  EXPECT_FALSE(decoder.partial());
  EXPECT_EQ(decoder.take(), kEscape);
  decoder.feed("\x1b[");
  EXPECT_TRUE(decoder.partial());
  decoder.feed("A");
  EXPECT_FALSE(decoder.partial());
  EXPECT_EQ(decoder.take(), kNoKey);
  EXPECT_EQ(decoder.take(), std::nullopt);
}

// A character of two, three or four bytes, fed whole, is one key at
// once, its character: the device need not wait for a quiet gap before
// acting on it.
TEST(KeyDecoder, AWholeCharacterIsOneKeyWithoutAWait) {
  const std::pair<const char*, int> cases[] = {{"\xc3\xa9", 0xe9},
                                               {"\xe2\x82\xac", 0x20ac},
                                               {"\xf0\x9f\x98\x80", 0x1f600}};
  for (const auto& [ch, key] : cases) {
    KeyDecoder decoder;
    decoder.feed(ch);
    EXPECT_FALSE(decoder.partial()) << ch;
    EXPECT_EQ(drain(decoder), std::vector<int>{key}) << ch;
  }
}

TEST(KeyDecoder, ASequenceIsOneKeyWhateverPrecedesIt) {
  // Whatever unfinished key comes first, ESC [ A after it is one key
  // that means nothing, and the digit after that is the digit.
  for (const char* before : {"", "\x1b", "\x1b[", "\x1bO", "\x1b[[", "\x1b[1;",
                             "\x1bO5", "\xe2\x82", "\x1b\x1b"}) {
    KeyDecoder decoder;
    decoder.feed(std::string(before) + "\x1b[A5");
    std::vector<int> keys = drain(decoder);
    ASSERT_GE(keys.size(), 2u) << before;
    EXPECT_EQ(keys.back(), '5') << before;
    keys.pop_back();
    for (int k : keys) EXPECT_EQ(k, kNoKey) << before;
  }
}

// A character begun is waited for long (a slow link parts its bytes);
// ESC and CR, whose meaning hangs on a short gap, only briefly.
TEST(KeyDecoder, WaitsLongOnlyWithinACharacter) {
  const std::pair<const char*, int> cases[] = {{"", -1},
                                               {"x", -1},
                                               {"\xd0", 1000},
                                               {"\xe2\x82", 1000},
                                               {"\xd0\xbd", -1},
                                               {"\x1b", kEscTimeoutMs},
                                               {"\x1b[", kEscTimeoutMs},
                                               {"\r", kEscTimeoutMs}};
  for (const auto& [bytes, ms] : cases) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    EXPECT_EQ(decoder.quietMs(), ms) << bytes;
  }
}

TEST(KeyDecoder, LfAfterAQuietGapIsAnEnterOfItsOwn) {
  KeyDecoder decoder;
  decoder.feed("\r");
  EXPECT_TRUE(decoder.partial());  // the device must tell of the gap
  decoder.flush();
  EXPECT_FALSE(decoder.partial());
  decoder.feed("\n");
  EXPECT_EQ(drain(decoder), (std::vector<int>{kEnter, kEnter}));
}

TEST(KeyDecoder, NoByteOfAnySequenceLeaksAsACharacter) {
  // Every two-byte tail after ESC [ or ESC O yields keys that are only
  // kNoKey or the control that cut the sequence.
  for (const char* intro : {"\x1b[", "\x1bO"}) {
    for (int a = 0x20; a < 0x7f; ++a) {
      for (int b = 0x40; b < 0x7f; ++b) {
        KeyDecoder decoder;
        decoder.feed(std::string(intro) + char(a) + char(b));
        decoder.flush();
        std::vector<int> keys = drain(decoder);
        ASSERT_FALSE(keys.empty());
        EXPECT_EQ(keys[0], kNoKey) << a << " " << b;
        // A final byte ends the sequence; what follows it is a key.
        if (keys.size() == 2) {
          EXPECT_EQ(keys[1], b) << a << " " << b;
        }
        EXPECT_LE(keys.size(), 2u);
      }
    }
  }
}

}  // namespace
}  // namespace kestrel
