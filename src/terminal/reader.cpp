#include "terminal/reader.h"

#include <cctype>
#include <map>

#include "terminal/glyphs.h"

namespace kestrel {

namespace {

const Glyphs& glyphs() {
  static const Glyphs unicode = unicodeGlyphs();
  return unicode;
}

bool shows(const Cell& cell) {
  return cell.colour != kHidden && !glyphs().blank(cell.ch);
}

bool isDigit(char32_t ch) { return ch >= '0' && ch <= '9'; }

bool isText(const Screen& screen, int row) {
  for (const Cell& cell : screen.cells(row)) {
    if (shows(cell) && cell.colour == kLightGrey) return true;
  }
  return false;
}

// What each sign of a mark is called, by the character it shows as.
std::string word(char32_t ch) {
  // The words a screen reader says for the signs of the drill's marks.
  static const std::map<std::string_view, const char*> words = {
      // TRANSLATORS: what a screen reader says for the sign + of a mark
      // ("Number: 4 plus 1").
      {"+", N_("plus")},
      // TRANSLATORS: what a screen reader says for the sign - of a mark
      // ("Number: 4 minus 1").
      {"-", N_("minus")},
      // TRANSLATORS: what a screen reader says for the sign * of a mark
      // ("Number: 2 times 4").
      {"*", N_("times")},
      // TRANSLATORS: what a screen reader says for the sign ( of a mark
      // ("Number: open bracket 10 minus 4 close bracket").
      {"(", N_("open bracket")},
      // TRANSLATORS: what a screen reader says for the sign ) of a mark
      // ("Number: open bracket 10 minus 4 close bracket").
      {")", N_("close bracket")},
      // TRANSLATORS: what a screen reader says for the sign ½ of a mark,
      // half of the digit ("Number: 7 half").
      {"\u00bd", N_("half")}};
  const std::string glyph = glyphs().of(ch);
  const auto found = words.find(glyph);
  return found == words.end() ? glyph : std::string(_(found->second));
}

// What a drill row is, by the colour of its first cell; a colour of no
// word of its own stands on the digit row.
std::string_view name(unsigned char colour) {
  for (const ColourRole& role : kColourRoles) {
    if (role.colour == colour && *role.word != '\0') return _(role.word);
  }
  return _("Number");
}

void add(std::string& out, std::string_view piece, char gap = ' ') {
  if (piece.empty()) return;
  if (!out.empty()) out += gap;
  out += piece;
}

// A drill row: runs of cells side by side in one colour, read in
// order; in a run, digits side by side make one number ("10") and every
// other sign is a word of its own.
std::string readCells(const std::array<Cell, kCols>& cells) {
  std::string out, number;
  const Cell* last = nullptr;
  const auto endNumber = [&] { add(out, number), number.clear(); };
  for (const Cell& cell : cells) {
    if (!shows(cell)) {
      endNumber();
      last = nullptr;
      continue;
    }
    if (last && last->colour != cell.colour) endNumber();
    if (isDigit(cell.ch)) {
      number += static_cast<char>(cell.ch);
    } else {
      endNumber();
      add(out, word(cell.ch));
    }
    last = &cell;
  }
  endNumber();
  return out;
}

std::string readText(const std::array<Cell, kCols>& cells) {
  std::string line;
  for (const Cell& cell : cells)
    line += shows(cell) ? glyphs().of(cell.ch) : " ";
  return readPlain(line);
}

}  // namespace

std::string readRow(const Screen& screen, int row) {
  const std::array<Cell, kCols>& cells = screen.cells(row);
  if (isText(screen, row)) return readText(cells);
  for (const Cell& cell : cells) {
    if (shows(cell)) {
      std::string out(name(cell.colour));
      return out + ": " + readCells(cells);
    }
  }
  return "";
}

std::string readScreen(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= kRows; ++row) add(out, readRow(screen, row), '\n');
  return out;
}

std::string readWritten(const Screen& screen, unsigned long since,
                        bool answered) {
  // A row of blanks written says nothing by itself.
  bool drill = answered;
  for (int row = 1; row <= kRows; ++row) {
    if (screen.writtenAt(row) > since && !isText(screen, row) &&
        !readRow(screen, row).empty()) {
      drill = true;
    }
  }
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    const bool text = isText(screen, row);
    if ((text && screen.writtenAt(row) > since) || (!text && drill)) {
      add(out, readRow(screen, row), '\n');
    }
  }
  return out;
}

std::string readPlain(std::string_view text) {
  std::string out, line;
  const auto endLine = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    add(out, line, '\n');
    line.clear();
  };
  for (char c : text) {
    if (c == '\n') {
      endLine();
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  endLine();
  return out;
}

}  // namespace kestrel
