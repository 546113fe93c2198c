/*
 * Turns painted and printed text into cells of a fixed grid. Both ways of writing go through put
 * and share nextRow, which scrolls at the bottom; painting starts at the text position and takes
 * the cursor along, while printing moves the cursor alone. Whatever changes cells also stamps
 * their rows with a rising count.
 */
#include "console/screen.h"

#include <algorithm>

#include "console/charset.h"

namespace kestrel {

namespace {
int clampRow(int row) { return std::clamp(row, 1, kRows); }
int clampCol(int col) { return std::clamp(col, 1, kCols); }
}  // namespace

void Screen::writtenAll() {
  for (int row = 1; row <= kRows; ++row) written(row);
}

void Screen::clear() {
  for (auto& row : cells_) row.fill(Cell{});
  writtenAll();
  textRow_ = curRow_ = 1;
  textCol_ = curCol_ = 1;
}

const Cell& Screen::at(int row, int col) const {
  return cells_[clampRow(row) - 1][clampCol(col) - 1];
}

void Screen::setPosition(int row, int col) {
  textRow_ = curRow_ = clampRow(row);
  textCol_ = curCol_ = clampCol(col);
}

// Does not clamp: setPosition and nextRow already keep row and col inside the grid.
void Screen::put(int row, int col, char32_t ch, int colour, bool keepColour) {
  Cell& cell = cells_[row - 1][col - 1];
  cell.ch = ch;
  if (!keepColour) cell.colour = static_cast<unsigned char>(colour);
  written(row);
}

// Rows change places, so all of them count as written. The text position keeps its row number
// while the cells under it move up.
void Screen::scroll() {
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(Cell{});
  writtenAll();
}

// Works on the caller's pair: local copies in outText, the cursor itself in print.
void Screen::nextRow(int& row, int& col) {
  col = 1;
  if (row < kRows) {
    ++row;
  } else {
    scroll();
  }
}

namespace {
std::u32string codePageText(std::string_view codePage) {
  std::u32string text;
  text.reserve(codePage.size());
  for (char c : codePage) text += fromCodePage(static_cast<unsigned char>(c));
  return text;
}
}  // namespace

void Screen::outText(std::string_view codePage) {
  outText(codePageText(codePage));
}

void Screen::print(std::string_view codePage) { print(codePageText(codePage)); }

void Screen::outText(std::u32string_view text) {
  int row = textRow_, col = textCol_;
  for (char32_t ch : text) {
    if (ch == '\r') continue;
    if (ch == '\n') {
      nextRow(row, col);
      continue;
    }
    put(row, col, ch, colour_, false);
    if (col == kCols) {
      nextRow(row, col);
    } else {
      ++col;
    }
  }
  textRow_ = curRow_ = row;
  textCol_ = curCol_ = col;
}

void Screen::print(std::u32string_view text) {
  for (char32_t ch : text) {
    if (ch == '\n') {
      nextRow(curRow_, curCol_);
      continue;
    }
    if (ch == '\r') {
      curCol_ = 1;
      continue;
    }
    put(curRow_, curCol_, ch, kLightGrey, true);
    // A character in column 40 of row 25 scrolls at once, without waiting for the next one.
    if (curCol_ == kCols) {
      nextRow(curRow_, curCol_);
    } else {
      ++curCol_;
    }
  }
}

void Screen::rubOut() {
  // Text that wrapped onto this row cannot be rubbed out back across the edge.
  if (curCol_ == 1) return;
  --curCol_;
  put(curRow_, curCol_, ' ', kLightGrey, true);
}

std::string Screen::rowText(int row) const {
  std::string text;
  for (const Cell& cell : cells_[clampRow(row) - 1]) {
    const int code = toCodePage(cell.ch);
    text += code < 0 ? '?' : static_cast<char>(code);
  }
  return text;
}

std::string Screen::rowUtf8(int row) const {
  std::string text;
  for (const Cell& cell : cells_[clampRow(row) - 1]) appendUtf8(cell.ch, text);
  return text;
}

}  // namespace kestrel
