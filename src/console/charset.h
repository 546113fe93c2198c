// The characters of the drill screen: Unicode code points, the code
// page 437 codes the rules paint by (171 is the half sign), and UTF-8,
// in which every text reaches the console.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// Whether a locale's charset (nl_langinfo(CODESET)) is UTF-8: its
// name, case, dashes and underscores aside, is UTF8.
bool isUtf8(std::string_view codeset);

// What a malformed UTF-8 sequence shows as.
constexpr char32_t kReplacement = 0xFFFD;

// The character of a code page 437 code. Codes below 128 are their
// ASCII selves, the control codes included.
char32_t fromCodePage(unsigned char code);

// The code page 437 code of a character, or -1 when it has none.
int toCodePage(char32_t ch);

// The characters of a UTF-8 text, one per code point; each malformed
// byte (a stray continuation, a cut or overlong sequence, a surrogate,
// beyond U+10FFFF) becomes one kReplacement.
std::u32string decodeUtf8(std::string_view text);

// The character of UTF-8 text that starts at byte `at`, and its bytes:
// decodeUtf8 one character at a time (a malformed sequence is one
// kReplacement, of the bytes it took).
struct Utf8Char {
  char32_t ch;
  std::size_t size;
};
Utf8Char characterAt(std::string_view text, std::size_t at);

// A character in UTF-8, appended to `out`; one that is no Unicode
// scalar value as kReplacement.
void appendUtf8(char32_t ch, std::string& out);

// Whether a character takes exactly one cell of a terminal and is no
// control: the letters, signs and punctuation of the alphabetic
// scripts, never a combining mark, a wide character or a format
// character. Others would move the terminal's cursor away from where
// the screen model has it.
bool isOneCell(char32_t ch);

// The columns a character takes in a terminal, the one rule of widths
// for the screen, the wrapping and the words: 2 for the wide characters
// of Chinese, Japanese and Korean (East Asian Width W and F, as the C
// library's wcwidth has them in a UTF-8 locale), 0 for a combining mark,
// a format character or a control, else 1.
// Printable ASCII, the drills' every character, is decided inline.
int columnsBeyondAscii(char32_t ch);
inline int columnsOf(char32_t ch) {
  return ch >= 0x20 && ch < 0x7F ? 1 : columnsBeyondAscii(ch);
}

}  // namespace kestrel
