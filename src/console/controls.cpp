#include "console/controls.h"

namespace kestrel {

namespace {

constexpr unsigned char kDel = 0x7f;

bool isContinuation(unsigned char b) { return (b & 0xc0) == 0x80; }

// The bytes of the well-formed UTF-8 character that starts `text`, 0
// when it starts none.
std::size_t characterAt(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead >= 0xf0 && lead <= 0xf4   ? 4
                             : lead >= 0xe0 && lead <= 0xef ? 3
                             : lead >= 0xc2 && lead <= 0xdf ? 2
                                                            : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[i]))) return 0;
  }
  return length;
}

}  // namespace

std::string withoutControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto b = static_cast<unsigned char>(text[at]);
    if (b == '\n' || (b >= 0x20 && b < kDel)) {
      out += static_cast<char>(b);
      ++at;
    } else if (b < 0x20) {
      out += ' ';
      ++at;
    } else if (b == kDel) {
      ++at;
    } else if (const std::size_t n = characterAt(text.substr(at)); n > 0) {
      // U+0080..U+009F: C2 80..C2 9F.
      const bool c1 =
          b == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0;
      out += c1 ? std::string_view(" ") : text.substr(at, n);
      at += n;
    } else {
      out += b <= 0x9f ? ' ' : static_cast<char>(b);
      ++at;
    }
  }
  return out;
}

}  // namespace kestrel
