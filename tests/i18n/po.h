// The entries of a catalogue template (.pot) as the tests read them, a
// writer of compiled catalogues (.mo) for damaged and made-up ones, and
// where a text of the screen lands.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/charset.h"

namespace kestrel::testing {

struct PoEntry {
  std::string context;  // msgctxt, or empty
  std::string id;       // msgid: the English
  std::string refs;     // the "#:" lines: where it is used
  std::string notes;    // the "#." lines: what the translator is told
  // The key a compiled catalogue holds it under.
  std::string key() const {
    return context.empty() ? id : context + '\004' + id;
  }
};

inline std::string unquote(const std::string& line) {
  std::string out;
  const std::size_t from = line.find('"') + 1, to = line.rfind('"');
  for (std::size_t i = from; i < to; ++i) {
    if (line[i] != '\\' || i + 1 >= to) {
      out += line[i];
      continue;
    }
    const char c = line[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

// The entries of a .pot or .po file, the header left out.
inline std::vector<PoEntry> readPo(const std::string& path) {
  std::ifstream in(path);
  std::vector<PoEntry> entries;
  PoEntry entry;
  std::string* field = nullptr;
  std::string ignored;
  const auto finish = [&] {
    if (!entry.id.empty()) entries.push_back(entry);
    entry = {};
  };
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#.", 0) == 0) {
      if (field == &ignored) finish();
      entry.notes += line.substr(2);
      field = nullptr;
    } else if (line.rfind("#:", 0) == 0) {
      if (field == &ignored) finish();
      entry.refs += line.substr(2);
      field = nullptr;
    } else if (line.rfind("msgctxt ", 0) == 0) {
      if (field == &ignored) finish();
      field = &entry.context;
      *field = unquote(line);
    } else if (line.rfind("msgid ", 0) == 0) {
      if (field == &ignored) finish();
      field = &entry.id;
      *field = unquote(line);
    } else if (line.rfind("msgstr", 0) == 0) {
      field = &ignored;
    } else if (!line.empty() && line[0] == '"' && field != nullptr) {
      *field += unquote(line);
    }
  }
  finish();
  return entries;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A compiled catalogue of `texts` (key to translation), little-endian.
inline std::string writeMo(const std::map<std::string, std::string>& texts) {
  std::string out;
  const auto word = [&out](std::uint32_t w) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((w >> (8 * i)) & 0xff);
  };
  const auto n = static_cast<std::uint32_t>(texts.size());
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  std::uint32_t at = translations + 8 * n;
  std::string strings;
  std::vector<std::uint32_t> ids, strs;
  for (const auto& [id, text] : texts) {
    ids.push_back(at + static_cast<std::uint32_t>(strings.size()));
    strings += id + '\0';
  }
  for (const auto& [id, text] : texts) {
    strs.push_back(at + static_cast<std::uint32_t>(strings.size()));
    strings += text + '\0';
  }
  for (std::uint32_t w : {0x950412deU, 0U, n, originals, translations, 0U, 0U})
    word(w);
  std::size_t i = 0;
  for (const auto& [id, text] : texts) {
    word(static_cast<std::uint32_t>(id.size()));
    word(ids[i++]);
  }
  i = 0;
  for (const auto& [id, text] : texts) {
    word(static_cast<std::uint32_t>(text.size()));
    word(strs[i++]);
  }
  return out + strings;
}

// The characters of a UTF-8 text, one code point each.
inline std::u32string codePoints(const std::string& text) {
  return decodeUtf8(text);
}

inline std::string utf8(char32_t c) {
  std::string out;
  appendUtf8(c, out);
  return out;
}

// One row a text takes on the 40-column drill screen, printed from
// column 1: its characters, the columns they take, whether it went on at
// the next row by running past column 40 rather than by a line break,
// and whether a wide character met column 40 there, with no room for
// its second half.
struct TextRow {
  std::string text;
  std::size_t width = 0;
  bool wraps = false;
  bool splits = false;
};

// The rows of `text` printed from column 1, as the screen prints: "\n"
// and a character in column 40 go on at column 1 of the next row; a
// wide character takes two columns (one, a '?', in column 40).
inline std::vector<TextRow> rowsOf(const std::string& text, int cols = 40) {
  std::vector<TextRow> rows(1);
  for (const char32_t c : codePoints(text)) {
    if (c == '\n') {
      rows.emplace_back();
      continue;
    }
    rows.back().text += utf8(c);
    std::size_t columns = columnsOf(c) == 2 ? 2 : 1;
    if (columns == 2 &&
        rows.back().width + 1 == static_cast<std::size_t>(cols)) {
      rows.back().splits = true;
      columns = 1;
    }
    rows.back().width += columns;
    if (rows.back().width == static_cast<std::size_t>(cols)) {
      rows.back().wraps = true;
      rows.emplace_back();
    }
  }
  // A row reached and left empty is still one the text moves onto; the
  // last one, empty, is only where the cursor rests.
  if (rows.size() > 1 && rows.back().width == 0) {
    rows.pop_back();
    rows.back().wraps = false;
  }
  return rows;
}

}  // namespace kestrel::testing
