#include "console/wrap.h"

#include <algorithm>

#include "console/charset.h"

namespace kestrel {

namespace {

bool isContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Signs a line never starts with, and signs it never ends with: the
// closing and the opening punctuation of Chinese and Japanese (and the
// ASCII ones beside ideographs), the small kana and the length mark.
constexpr std::u32string_view kNoBreakBefore =
    U"\u3001\u3002\uff0c\uff0e\uff1a\uff1b\uff1f\uff01\u300d\u300f\uff09"
    U"\uff3d\uff5d\u3015\u3009\u300b\u3011\u3019\u3017\u301f\u2019\u201d"
    U"\uff60\u00bb\u30fc\u30fb\u2026\u2025\u3005\u309d\u309e\u30fd\u30fe"
    U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308e\u30a1"
    U"\u30a3\u30a5\u30a7\u30a9\u30c3\u30e3\u30e5\u30e7\u30ee\u30f5\u30f6"
    U",.:;?!)]}%";
constexpr std::u32string_view kNoBreakAfter =
    U"\u300c\u300e\uff08\uff3b\uff5b\u3014\u3008\u300a\u3010\u3018\u3016"
    U"\u301d\u2018\u201c\uff5f\u00ab([{";

bool isHangul(char32_t ch) {
  return (ch >= 0x1100 && ch <= 0x11FF) || (ch >= 0x3130 && ch <= 0x318F) ||
         (ch >= 0xA960 && ch <= 0xA97F) || (ch >= 0xAC00 && ch <= 0xD7FF);
}

// The characters of scripts written without blanks between words
// (Chinese and Japanese: the wide ones but Korean's, which spaces its
// words).
bool isIdeographic(char32_t ch) { return columnsOf(ch) == 2 && !isHangul(ch); }

// Whether a line may break between two characters side by side, with
// no blank between them: beside an ideograph or a kana (Chinese and
// Japanese put no blanks between words; Korean does, and keeps its
// words whole), but never before closing punctuation or a mark of no
// width, nor after opening punctuation.
bool breaksBetween(char32_t before, char32_t after) {
  if (!isIdeographic(before) && !isIdeographic(after)) return false;
  if (columnsOf(after) == 0) return false;
  return kNoBreakBefore.find(after) == std::u32string_view::npos &&
         kNoBreakAfter.find(before) == std::u32string_view::npos;
}

// Where the piece of a line that starts at `at` ends: at a blank, at a
// break between ideographs, or at the line's end.
std::size_t pieceEnd(std::string_view line, std::size_t at) {
  Utf8Char last = characterAt(line, at);
  for (at += last.size; at < line.size() && line[at] != ' ';) {
    const Utf8Char next = characterAt(line, at);
    if (breaksBetween(last.ch, next.ch)) break;
    at += next.size;
    last = next;
  }
  return at;
}

// The bytes of the first characters of `text` that fill at most `width`
// columns, marks of no width after them included; at least one
// character, so that a row too narrow for it still takes it.
std::size_t bytesOf(std::string_view text, std::size_t width) {
  std::size_t at = 0, used = 0;
  while (at < text.size()) {
    const Utf8Char next = characterAt(text, at);
    const auto cols = static_cast<std::size_t>(columnsOf(next.ch));
    if (at > 0 && used + cols > width) break;
    used += cols;
    at += next.size;
  }
  return at;
}

// One line, without its line end, folded from `used` columns on.
void wrapLine(std::string_view line, std::size_t width, std::size_t& used,
              std::string& out) {
  std::size_t blanks = 0;  // blanks after what stands, not written yet
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] == ' ') {
      ++blanks;
      ++at;
      continue;
    }
    const std::size_t end = pieceEnd(line, at);
    std::string_view word = line.substr(at, end - at);
    at = end;
    std::size_t length = columns(word);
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
      if (piece == word.size()) break;
      out += word.substr(0, piece);
      out += '\n';
      word.remove_prefix(piece);
      length = columns(word);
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

// The last character of a line, blanks after it left aside; 0 for none.
char32_t lastOf(std::string_view line) {
  std::size_t at = line.find_last_not_of(' ');
  if (at == std::string_view::npos) return 0;
  while (at > 0 && isContinuation(line[at])) --at;
  return characterAt(line, at).ch;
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

std::size_t columns(std::string_view text) {
  std::size_t cols = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char next = characterAt(text, at);
    cols += static_cast<std::size_t>(columnsOf(next.ch));
    at += next.size;
  }
  return cols;
}

std::string wrapText(std::string_view text, int width, int& used) {
  if (width <= 0) {
    const std::size_t end = text.rfind('\n');
    const std::string_view last =
        end == std::string_view::npos ? text : text.substr(end + 1);
    used = static_cast<int>(columns(last)) +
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
    } else if (line.back() != ' ' &&
               !(isIdeographic(lastOf(line)) &&
                 isIdeographic(characterAt(text, 0).ch))) {
      out += ' ';
    }
  }
  return out;
}

std::string wrapParagraphs(std::string_view text, int width, int& used) {
  return wrapText(joinRunOnLines(text, width, used), width, used);
}

}  // namespace kestrel
