#include "console/charset.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace kestrel {

namespace {

// Code page 437, codes 128..255, as Unicode.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA,
    0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6,
    0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC,
    0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC,
    0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B,
    0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,
    0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518,
    0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0,
};

// The house, which code page 437 shows for code 127.
constexpr char32_t kHouse = 0x2302;

// One cell wide in every terminal, beyond the code page's own: the
// Latin, Greek and Cyrillic letters, spaces, dashes, quotes and the
// signs around them. Ends included.
struct Range {
  char32_t first, last;
};
constexpr Range kOneCell[] = {
    {0x0020, 0x007E},  // ASCII
    {0x00A0, 0x00AC},  // Latin-1, without the soft hyphen
    {0x00AE, 0x02FF},  // Latin-1, Latin Extended, spacing modifiers
    {0x0370, 0x03FF},  // Greek
    {0x0400, 0x0482},  // Cyrillic, without its combining marks
    {0x048A, 0x052F},
    {0x1E00, 0x1EFF},  // Latin Extended Additional
    {0x2000, 0x200A},  // spaces
    {0x2010, 0x2027},  // dashes, quotes, the ellipsis
    {0x202F, 0x205E},  // the narrow no-break space, primes, guillemets
    {0x2070, 0x209C},  // superscripts and subscripts
    {0x20A0, 0x20C0},  // currency signs
    {kReplacement, kReplacement},
};

bool isScalar(char32_t ch) {
  return ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
}

}  // namespace

bool isUtf8(std::string_view codeset) {
  std::string name;
  for (char c : codeset) {
    if (c != '-' && c != '_') name += static_cast<char>(std::toupper(c));
  }
  return name == "UTF8";
}

char32_t fromCodePage(unsigned char code) {
  return code < 128 ? code : kHigh[code - 128];
}

int toCodePage(char32_t ch) {
  if (ch < 128) return static_cast<int>(ch);
  if (ch == kHouse) return 127;
  const auto* found = std::find(std::begin(kHigh), std::end(kHigh), ch);
  if (found == std::end(kHigh)) return -1;
  return 128 + static_cast<int>(found - std::begin(kHigh));
}

namespace {

// What a lead byte starts: the sequence's length (0 for none), the
// bits it holds, and the range of the second byte that keeps the
// sequence shortest, off the surrogates and within U+10FFFF.
struct Lead {
  int length = 0;
  char32_t bits = 0;
  unsigned char low = 0x80, high = 0xBF;
};

Lead leadOf(unsigned char b) {
  Lead lead;
  if (b >= 0xC2 && b <= 0xDF) {
    lead.length = 2;
    lead.bits = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    lead.length = 3;
    lead.bits = b & 0x0F;
    if (b == 0xE0) lead.low = 0xA0;
    if (b == 0xED) lead.high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    lead.length = 4;
    lead.bits = b & 0x07;
    if (b == 0xF0) lead.low = 0x90;
    if (b == 0xF4) lead.high = 0x8F;
  }
  return lead;
}

}  // namespace

Utf8Char characterAt(std::string_view text, std::size_t i) {
  const auto at = [text](std::size_t n) {
    return static_cast<unsigned char>(text[n]);
  };
  if (at(i) < 0x80) return {at(i), 1};
  const Lead lead = leadOf(at(i));
  // A sequence cut short is one replacement, and what cut it counts on
  // its own; a byte that starts nothing is one too.
  char32_t ch = lead.bits;
  std::size_t next = i + 1;
  int got = 1;
  for (; got < lead.length && next < text.size(); ++got, ++next) {
    const unsigned char b = at(next);
    const bool fits =
        got == 1 ? b >= lead.low && b <= lead.high : (b & 0xC0) == 0x80;
    if (!fits) break;
    ch = (ch << 6) | (b & 0x3F);
  }
  return {lead.length > 0 && got == lead.length ? ch : kReplacement, next - i};
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = characterAt(text, i);
    out += c.ch;
    i += c.size;
  }
  return out;
}

void appendUtf8(char32_t ch, std::string& out) {
  if (!isScalar(ch)) ch = kReplacement;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

bool isOneCell(char32_t ch) {
  if (ch >= 128 && toCodePage(ch) >= 0) return true;
  return std::any_of(
      std::begin(kOneCell), std::end(kOneCell),
      [ch](const Range& r) { return ch >= r.first && ch <= r.last; });
}

}  // namespace kestrel
