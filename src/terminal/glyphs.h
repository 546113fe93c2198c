// The glyphs of the drill screen's character set, code page 437, as the
// bytes of the user's charset.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kestrel {

// What each code page 437 code is written as, for a locale's charset
// (nl_langinfo(CODESET)): UTF-8, a single byte of the charset, or an
// ASCII stand-in. Control codes and 255 are blanks.
using Glyphs = std::array<std::string, 256>;
Glyphs glyphsFor(std::string_view codeset);

// The same as UTF-8, for a terminal that takes Unicode (no charset
// tables needed).
Glyphs unicodeGlyphs();

}  // namespace kestrel
