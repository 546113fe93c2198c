#include "terminal/glyphs.h"

#include <iconv.h>

#include <cctype>

namespace kestrel {

namespace {

// Code page 437, codes 128..255, as Unicode.
constexpr char32_t kCp437High[128] = {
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

// The same codes in plain ASCII, for a charset that lacks them.
constexpr char kAsciiHigh[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--//!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><||/~o..vn2# ";

std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

bool isUtf8(std::string_view codeset) {
  std::string name;
  for (char c : codeset) {
    if (c != '-' && c != '_') name += static_cast<char>(std::toupper(c));
  }
  return name == "UTF8";
}

// One character in the charset as a single byte, or "" when the
// charset has no such character.
std::string convert(iconv_t cd, const std::string& in) {
  char outBuf[8];
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char* outPtr = outBuf;
  size_t outLeft = sizeof outBuf;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
    return "";
  if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
    return "";
  if (outPtr - outBuf != 1) return "";
  return std::string(outBuf, 1);
}

// The codes every charset shares: ASCII, with the control codes and 255
// (a no-break space) as blanks.
Glyphs asciiGlyphs() {
  Glyphs glyphs;
  for (int code = 0; code < 128; ++code) {
    glyphs[code] = std::string(1, code < 32 ? ' ' : static_cast<char>(code));
  }
  glyphs[255] = std::string(1, ' ');
  return glyphs;
}

}  // namespace

Glyphs unicodeGlyphs() {
  Glyphs glyphs = asciiGlyphs();
  for (int code = 128; code < 255; ++code) {
    glyphs[code] = utf8(kCp437High[code - 128]);
  }
  glyphs[127] = utf8(0x2302);
  return glyphs;
}

Glyphs glyphsFor(std::string_view codeset) {
  if (isUtf8(codeset)) return unicodeGlyphs();
  Glyphs glyphs = asciiGlyphs();
  iconv_t cd = iconv_open(std::string(codeset).c_str(), "UTF-8");
  for (int code = 128; code < 255; ++code) {
    std::string glyph;
    if (cd != reinterpret_cast<iconv_t>(-1)) {
      glyph = convert(cd, utf8(kCp437High[code - 128]));
    }
    if (glyph.empty()) glyph = std::string(1, kAsciiHigh[code - 128]);
    glyphs[code] = glyph;
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  glyphs[127] = std::string(1, '^');
  return glyphs;
}

}  // namespace kestrel
