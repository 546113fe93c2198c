#include "console/controls.h"

#include "console/charset.h"

namespace kestrel {

namespace {

constexpr unsigned char kDel = 0x7f;

}  // namespace

std::string withoutControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto plain = [](unsigned char b) {
    return b == '\n' || (b >= 0x20 && b < kDel);
  };
  for (std::size_t at = 0; at < text.size();) {
    const auto b = static_cast<unsigned char>(text[at]);
    if (plain(b)) {
      // A run of them at once, not a byte at a time: the web page's
      // program passes every text through here.
      std::size_t end = at + 1;
      while (end < text.size() && plain(static_cast<unsigned char>(text[end])))
        ++end;
      out.append(text.substr(at, end - at));
      at = end;
    } else if (b < 0x20) {
      out += ' ';
      ++at;
    } else if (b == kDel) {
      ++at;
    } else if (const Utf8Char c = characterAt(text, at); c.ch != kReplacement) {
      // U+0080..U+009F, the C1 controls, become a blank.
      out += c.ch < 0xa0 ? std::string_view(" ") : text.substr(at, c.size);
      at += c.size;
    } else {
      out += b <= 0x9f ? ' ' : static_cast<char>(b);
      ++at;
    }
  }
  return out;
}

}  // namespace kestrel
