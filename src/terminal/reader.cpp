#include "terminal/reader.h"

#include <algorithm>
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

// A drill row, read from the left. Cells side by side make a run: in a
// run digits side by side in one colour make one number ("10"), and
// every other sign is a word of its own. A run that holds a sign and
// ends in a number (a mark with its digit, "4 minus 1") is set apart
// from the next by "then", so that the two numbers are not heard as one
// ("4 minus 1, then 7").
class RowReader {
 public:
  void cell(const Cell& cell) {
    if (last_ && last_->colour != cell.colour) endNumber();
    if (isDigit(cell.ch)) {
      number_ += static_cast<char>(cell.ch);
    } else {
      endNumber();
      add(run_, word(cell.ch));
      sign_ = true;
      endsInNumber_ = false;
    }
    last_ = &cell;
  }

  // A cell that shows nothing ends the run.
  void gap() {
    endNumber();
    last_ = nullptr;
    if (run_.empty()) return;
    if (!out_.empty()) {
      // TRANSLATORS: what a screen reader says, after a comma, between
      // a mark with its digit and the next number on the drill's row
      // ("Number: 4 minus 1, then 7").
      out_ += apart_ ? std::string(", ") + _("then") + " " : " ";
    }
    out_ += run_;
    apart_ = sign_ && endsInNumber_;
    run_.clear();
    sign_ = endsInNumber_ = false;
  }

  std::string read() {
    gap();
    return std::move(out_);
  }

 private:
  void endNumber() {
    if (number_.empty()) return;
    add(run_, number_);
    number_.clear();
    endsInNumber_ = true;
  }

  std::string out_, run_, number_;
  const Cell* last_ = nullptr;
  bool sign_ = false, endsInNumber_ = false, apart_ = false;
};

std::string readCells(const std::array<Cell, kCols>& cells) {
  RowReader row;
  for (const Cell& cell : cells) {
    if (shows(cell)) {
      row.cell(cell);
    } else {
      row.gap();
    }
  }
  return row.read();
}

// The carry row holds two kinds of mark, each a plus and a digit: the
// add-five mark ("+5", under an odd digit of the rules that add five;
// no carry is ever 5 in them, nor is there one in the others) and the
// carry hint. Each is named by what it means; anything else on the row
// reads sign by sign as a carry.
std::string readCarryRow(const std::array<Cell, kCols>& cells) {
  std::string out;
  const auto say = [&out](std::string_view words) {
    if (!out.empty()) out += ", ";
    out += words;
  };
  for (std::size_t at = 0; at < cells.size();) {
    if (!shows(cells[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < cells.size() && shows(cells[end])) ++end;
    // A run of marks, each a plus and its digit; else a run of signs.
    bool marks = (end - at) % 2 == 0;
    for (std::size_t i = at; marks && i < end; i += 2)
      marks = cells[i].ch == '+' && isDigit(cells[i + 1].ch);
    const std::size_t size = marks ? 2 : end - at;
    for (; at < end; at += size) {
      if (marks && cells[at + 1].ch == '5') {
        // TRANSLATORS: what a screen reader says for the green +5 under
        // an odd digit of the rules for 6, 7, 5, 4 and 3: the step adds
        // five. Never a carry.
        say(_("Add five"));
        continue;
      }
      std::array<Cell, kCols> run{};
      std::copy_n(&cells[at], size, run.begin());
      say(std::string(_("Carry")) + ": " + readCells(run));
    }
  }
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
    if (shows(cell) && cell.colour == kGreen) return readCarryRow(cells);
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
  const auto blank = [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
  };
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '\n') {
      endLine();
      ++at;
    } else if (blank(c)) {
      if (!line.empty() && line.back() != ' ') line += ' ';
      ++at;
    } else {
      // Words with one blank between them at once, not a character at
      // a time: the page's program reads the whole text at every wait.
      std::size_t end = at + 1;
      for (;;) {
        while (end < text.size() && !blank(text[end])) ++end;
        if (end + 1 >= text.size() || text[end] != ' ' || blank(text[end + 1]))
          break;
        end += 2;
      }
      line.append(text.substr(at, end - at));
      at = end;
    }
  }
  endLine();
  return out;
}

}  // namespace kestrel
