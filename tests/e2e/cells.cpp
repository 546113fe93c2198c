// Reads a pane captured with `tmux capture-pane -p -e` on standard
// input and prints the character and foreground colour of the cells
// asked for, one "ROW COL" per argument pair: "<char> <colour>" per
// line, the colour in ANSI numbers (0-15, -1 for the default). With -a
// first, the attributes follow: "b" bold, "r" reverse, "u" underline, or
// "-" for none.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Attrs {
  bool bold = false, reverse = false, underline = false;
};

struct Cell {
  std::string ch = " ";
  int fg = -1;
  Attrs attrs;
};

// What the SGR sequences so far have set: the colour and attributes.
struct Pen {
  int fg = -1;
  Attrs attrs;
};

// What one SGR parameter does to the attributes.
void applyAttr(int v, Attrs& attrs) {
  switch (v) {
    case 0:
      attrs = Attrs{};
      break;
    case 1:
      attrs.bold = true;
      break;
    case 4:
      attrs.underline = true;
      break;
    case 7:
      attrs.reverse = true;
      break;
    case 22:
      attrs.bold = false;
      break;
    case 24:
      attrs.underline = false;
      break;
    case 27:
      attrs.reverse = false;
      break;
    default:
      break;
  }
}

// The pen after the SGR parameters `params` ("1;31", "38;5;9", ...).
Pen applySgr(const std::string& params, Pen pen) {
  std::vector<int> values;
  std::stringstream ss(params);
  std::string p;
  while (std::getline(ss, p, ';')) values.push_back(std::atoi(p.c_str()));
  if (values.empty()) values.push_back(0);
  for (size_t k = 0; k < values.size(); ++k) {
    const int v = values[k];
    applyAttr(v, pen.attrs);
    if (v == 0 || v == 39) pen.fg = -1;
    if (v >= 30 && v <= 37) pen.fg = v - 30;
    if (v >= 90 && v <= 97) pen.fg = v - 90 + 8;
    if ((v == 38 || v == 48) && k + 2 < values.size()) {
      if (v == 38) pen.fg = values[k + 2];
      k += 2;
    }
  }
  return pen;
}

// The length of the UTF-8 character that starts at line[i].
size_t charLength(const std::string& line, size_t i) {
  size_t len = 1;
  while (i + len < line.size() &&
         (static_cast<unsigned char>(line[i + len]) & 0xc0) == 0x80)
    ++len;
  return len;
}

// The cells of one captured line; `pen` carries over in and out.
std::vector<Cell> parseLine(const std::string& line, Pen& pen) {
  std::vector<Cell> row;
  for (size_t i = 0; i < line.size();) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      const size_t end = line.find_first_of("ABCDEFGHJKSTfmnsu", i + 2);
      if (end == std::string::npos) break;
      if (line[end] == 'm')
        pen = applySgr(line.substr(i + 2, end - i - 2), pen);
      i = end + 1;
      continue;
    }
    const size_t len = charLength(line, i);
    row.push_back(Cell{line.substr(i, len), pen.fg, pen.attrs});
    i += len;
  }
  return row;
}

// Colour changes carry over from row to row, as tmux writes them only
// where they change.
std::vector<std::vector<Cell>> parse(std::istream& in) {
  std::vector<std::vector<Cell>> rows;
  std::string line;
  Pen pen;
  while (std::getline(in, line)) rows.push_back(parseLine(line, pen));
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  const auto rows = parse(std::cin);
  const bool withAttrs = argc > 1 && std::string(argv[1]) == "-a";
  for (int a = withAttrs ? 2 : 1; a + 1 < argc; a += 2) {
    const int r = std::atoi(argv[a]), c = std::atoi(argv[a + 1]);
    Cell cell;
    if (r >= 1 && r <= static_cast<int>(rows.size()) && c >= 1 &&
        c <= static_cast<int>(rows[r - 1].size()))
      cell = rows[r - 1][c - 1];
    if (!withAttrs) {
      std::printf("%s %d\n", cell.ch.c_str(), cell.fg);
      continue;
    }
    std::string flags;
    if (cell.attrs.bold) flags += 'b';
    if (cell.attrs.reverse) flags += 'r';
    if (cell.attrs.underline) flags += 'u';
    std::printf("%s %d %s\n", cell.ch.c_str(), cell.fg,
                flags.empty() ? "-" : flags.c_str());
  }
  return 0;
}
