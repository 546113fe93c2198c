#include "terminal/glyphs.h"

#include <iconv.h>

#include <utility>

#include "console/charset.h"
#include "console/screen.h"

namespace kestrel {

namespace {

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
  appendUtf8(c, out);
  return out;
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
using Codes = std::array<std::string, 256>;
Codes asciiGlyphs() {
  Codes glyphs;
  for (int code = 0; code < 128; ++code) {
    glyphs[code] = std::string(1, code < 32 ? ' ' : static_cast<char>(code));
  }
  glyphs[255] = std::string(1, ' ');
  return glyphs;
}

}  // namespace

std::string Glyphs::beyondAscii(char32_t ch) const {
  const int code = toCodePage(ch);
  if (code >= 0) return byCode_[code];
  if (unicode_ && (isOneCell(ch) || columnsOf(ch) == 2)) return utf8(ch);
  if (unicode_ && ch == kContinuation) return "";
  return "?";
}

bool Glyphs::blankBeyondAscii(char32_t ch) const {
  const int code = toCodePage(ch);
  return code >= 0 && blank_[code];
}

// The glyphs as the codes' table: which of them are blanks, and
// whether the charset is Unicode.
Glyphs::Glyphs(std::array<std::string, 256> byCode, bool unicode)
    : byCode_(std::move(byCode)), unicode_(unicode) {
  for (int code = 0; code < 256; ++code) blank_[code] = byCode_[code] == " ";
}

Glyphs unicodeGlyphs() {
  Codes glyphs = asciiGlyphs();
  for (int code = 128; code < 255; ++code) {
    glyphs[code] = utf8(fromCodePage(static_cast<unsigned char>(code)));
  }
  glyphs[127] = utf8(0x2302);
  return Glyphs(std::move(glyphs), true);
}

Glyphs glyphsFor(std::string_view codeset) {
  if (isUtf8(codeset)) return unicodeGlyphs();
  Codes glyphs = asciiGlyphs();
  iconv_t cd = iconv_open(std::string(codeset).c_str(), "UTF-8");
  for (int code = 128; code < 255; ++code) {
    std::string glyph;
    if (cd != reinterpret_cast<iconv_t>(-1)) {
      glyph = convert(cd, utf8(fromCodePage(static_cast<unsigned char>(code))));
    }
    if (glyph.empty()) glyph = std::string(1, kAsciiHigh[code - 128]);
    glyphs[code] = glyph;
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  glyphs[127] = std::string(1, '^');
  return Glyphs(std::move(glyphs), false);
}

}  // namespace kestrel
