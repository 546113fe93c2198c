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

// Colour changes carry over from row to row, as tmux writes them only
// where they change.
std::vector<std::vector<Cell>> parse(std::istream& in) {
  std::vector<std::vector<Cell>> rows;
  std::string line;
  int fg = -1;
  Attrs attrs;
  while (std::getline(in, line)) {
    std::vector<Cell> row;
    for (size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        size_t end = line.find_first_of("ABCDEFGHJKSTfmnsu", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') {
          std::vector<int> params;
          std::stringstream ss(line.substr(i + 2, end - i - 2));
          std::string p;
          while (std::getline(ss, p, ';'))
            params.push_back(std::atoi(p.c_str()));
          if (params.empty()) params.push_back(0);
          for (size_t k = 0; k < params.size(); ++k) {
            const int v = params[k];
            if (v == 0) attrs = Attrs{};
            if (v == 1) attrs.bold = true;
            if (v == 4) attrs.underline = true;
            if (v == 7) attrs.reverse = true;
            if (v == 22) attrs.bold = false;
            if (v == 24) attrs.underline = false;
            if (v == 27) attrs.reverse = false;
            if (v == 0 || v == 39) fg = -1;
            if (v >= 30 && v <= 37) fg = v - 30;
            if (v >= 90 && v <= 97) fg = v - 90 + 8;
            if (v == 38 && k + 2 < params.size()) {
              fg = params[k + 2];
              k += 2;
            } else if (v == 48 && k + 2 < params.size()) {
              k += 2;
            }
          }
        }
        i = end + 1;
        continue;
      }
      // One UTF-8 character.
      size_t len = 1;
      while (i + len < line.size() &&
             (static_cast<unsigned char>(line[i + len]) & 0xc0) == 0x80)
        ++len;
      row.push_back(Cell{line.substr(i, len), fg, attrs});
      i += len;
    }
    rows.push_back(row);
  }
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
