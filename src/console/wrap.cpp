#include "console/wrap.h"

#include <algorithm>

namespace kestrel {

namespace {

bool isContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The bytes of the first `count` characters of `text`.
std::size_t bytesOf(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    if (!isContinuation(text[at]) && count-- == 0) break;
  }
  return at;
}

// One line, without its line end, folded from `used` characters on.
void wrapLine(std::string_view line, std::size_t width, std::size_t& used,
              std::string& out) {
  std::size_t blanks = 0;  // blanks after what stands, not written yet
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] == ' ') {
      ++blanks;
      ++at;
      continue;
    }
    const std::size_t end = std::min(line.find(' ', at), line.size());
    std::string_view word = line.substr(at, end - at);
    at = end;
    std::size_t length = characters(word);
    if (used + blanks + length <= width) {
      out.append(blanks, ' ');
      out += word;
      used += blanks + length;
      blanks = 0;
      continue;
    }
    // The word starts a row of its own, the blanks before it dropped;
    // one longer than a row fills rows until the rest fits on one.
    if (used > 0) out += '\n';
    used = 0;
    blanks = 0;
    while (length > width) {
      const std::size_t piece = bytesOf(word, width);
      out += word.substr(0, piece);
      out += '\n';
      word.remove_prefix(piece);
      length -= width;
    }
    out += word;
    used = length;
  }
  // Blanks at the end stand where they fit.
  if (used + blanks <= width) {
    out.append(blanks, ' ');
    used += blanks;
  }
}

// The code point of the UTF-8 character at `at`.
char32_t codeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const int more = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
  char32_t code = lead & (0x7f >> (more == 0 ? 0 : more + 1));
  for (int i = 1; i <= more && at + i < text.size(); ++i)
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3f);
  return code;
}

// The last character of a line, blanks after it left aside; 0 for none.
char32_t lastOf(std::string_view line) {
  std::size_t at = line.find_last_not_of(' ');
  if (at == std::string_view::npos) return 0;
  while (at > 0 && isContinuation(line[at])) --at;
  return codeAt(line, at);
}

// Scripts written without blanks between words (Chinese, Japanese):
// their lines join with none.
bool isIdeographic(char32_t c) {
  return (c >= 0x2e80 && c <= 0x30ff) || (c >= 0x3400 && c <= 0x4dbf) ||
         (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) ||
         (c >= 0xff00 && c <= 0xff60) || (c >= 0x20000 && c <= 0x3ffff);
}

// Whether a line ends its sentence, blanks after the end left aside.
bool endsSentence(std::string_view line) {
  switch (lastOf(line)) {
    case 0:
    case '.':
    case ':':
    case '!':
    case '?':
    case U'\u3002':  // 。
    case U'\uff01':  // ！
    case U'\uff1a':  // ：
    case U'\uff1f':  // ？
      return true;
    default:
      return false;
  }
}

}  // namespace

std::size_t characters(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(),
                    [](char byte) { return !isContinuation(byte); }));
}

std::string wrapText(std::string_view text, int width, int& used) {
  if (width <= 0) {
    const std::size_t end = text.rfind('\n');
    const std::string_view last =
        end == std::string_view::npos ? text : text.substr(end + 1);
    used = static_cast<int>(characters(last)) +
           (end == std::string_view::npos ? used : 0);
    return std::string(text);
  }
  const auto cols = static_cast<std::size_t>(width);
  std::size_t row = std::min(static_cast<std::size_t>(std::max(used, 0)), cols);
  std::string out;
  out.reserve(text.size() + text.size() / cols);
  for (;;) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    wrapLine(text.substr(0, end), cols, row, out);
    if (end == text.size()) break;
    out += '\n';
    row = 0;
    text.remove_prefix(end + 1);
  }
  used = static_cast<int>(row);
  return out;
}

std::string joinRunOnLines(std::string_view text, int width, int used) {
  if (width <= 0) return std::string(text);
  const auto cols = static_cast<std::size_t>(width);
  bool fits = true;
  std::size_t from = static_cast<std::size_t>(std::max(used, 0));
  for (std::string_view rest = text; fits;) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    // Blanks at a line's end stand only where they fit.
    const std::string_view line = rest.substr(0, end);
    const std::size_t shown = line.find_last_not_of(' ') + 1;
    fits = from + characters(line.substr(0, shown)) <= cols;
    if (end == rest.size()) break;
    rest.remove_prefix(end + 1);
    from = 0;
  }
  if (fits) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (;;) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    out += line;
    if (end == text.size()) break;
    text.remove_prefix(end + 1);
    const bool runsOn = !endsSentence(line) && !text.empty() &&
                        text.front() != ' ' && text.front() != '\n';
    // A blank at the line's end stands for the one between; ideographs
    // take none.
    if (!runsOn) {
      out += '\n';
    } else if (line.back() != ' ' && !(isIdeographic(lastOf(line)) &&
                                       isIdeographic(codeAt(text, 0)))) {
      out += ' ';
    }
  }
  return out;
}

std::string wrapParagraphs(std::string_view text, int width, int& used) {
  return wrapText(joinRunOnLines(text, width, used), width, used);
}

}  // namespace kestrel
