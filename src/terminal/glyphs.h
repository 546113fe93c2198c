// The glyphs of the drill screen's characters, as the bytes of the
// user's charset.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/charset.h"

namespace kestrel {

class Glyphs {
 public:
  // What a code page 437 code is written as: UTF-8, a single byte of
  // the charset, or an ASCII stand-in. Control codes and 255 are
  // blanks.
  const std::string& operator[](int code) const { return byCode_[code & 0xff]; }
  // A cell's character is a code point, never a code: of() takes it.
  const std::string& operator[](char32_t) const = delete;

  // What a character is written as: its code page glyph when the code
  // page has it; else in UTF-8 when the charset is Unicode and the
  // character takes one cell, or two (a wide one, whose continuation is
  // then written as nothing, its glyph taking both cells); else "?", a
  // wide character's continuation too, so that each of its cells shows
  // one.
  std::string of(char32_t ch) const {
    return ch < 128 ? byCode_[ch] : beyondAscii(ch);
  }
  // The character is written as a blank.
  bool blank(char32_t ch) const {
    return ch < 128 ? blank_[ch] : blankBeyondAscii(ch);
  }
  // The charset is UTF-8: every character that takes one cell shows.
  bool unicode() const { return unicode_; }
  // The character is written as one glyph two cells wide.
  bool wide(char32_t ch) const {
    return ch >= 0x1100 && unicode_ && columnsOf(ch) == 2;
  }

 private:
  friend Glyphs glyphsFor(std::string_view codeset);
  friend Glyphs unicodeGlyphs();
  Glyphs(std::array<std::string, 256> byCode, bool unicode);
  std::string beyondAscii(char32_t ch) const;
  bool blankBeyondAscii(char32_t ch) const;

  std::array<std::string, 256> byCode_;
  std::array<bool, 256> blank_{};
  bool unicode_ = false;
};

// The glyphs for a locale's charset (nl_langinfo(CODESET)).
Glyphs glyphsFor(std::string_view codeset);

// The same as UTF-8, for a terminal that takes Unicode (no charset
// tables needed).
Glyphs unicodeGlyphs();

}  // namespace kestrel
