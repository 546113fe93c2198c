/*
 * Keeps the grid of cells that painting and printing write into. Both decode UTF-8, pass each
 * character to put, which returns the cells it took, and wrap through nextRow, which scrolls at
 * the bottom. Painting starts at the text position and takes the cursor along; printing moves the
 * cursor alone. A change to a row's cells also raises that row's write count.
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

// The text colour stays, and the write counts run on, so a count noted earlier still compares.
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

int Screen::put(int row, int col, char32_t ch, int colour, bool keepColour) {
  std::array<Cell, kCols>& cells = cells_[row - 1];
  // Keeps a caller's code points from passing for kContinuation, which lies just above this limit.
  if (ch > 0x10FFFF) ch = kReplacement;
  const bool wide = columnsOf(ch) == 2;
  if (wide && col == kCols) ch = '?';
  // A wide character at column 39 ends at 40; the '?' at 40 takes one cell, though `wide` is still
  // true.
  const int last = wide && col < kCols ? col + 1 : col;
  // Must precede the write, which overwrites the continuation marks tested here.
  if (col > 1 && cells[col - 1].ch == kContinuation) cells[col - 2].ch = ' ';
  if (last < kCols && cells[last].ch == kContinuation) cells[last].ch = ' ';
  for (int c = col; c <= last; ++c) {
    Cell& cell = cells[c - 1];
    cell.ch = c == col ? ch : kContinuation;
    if (!keepColour) cell.colour = static_cast<unsigned char>(colour);
  }
  // Both halves show in one colour: the first's.
  cells[last - 1].colour = cells[col - 1].colour;
  written(row);
  return last - col + 1;
}

void Screen::scroll() {
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(Cell{});
  writtenAll();
}

void Screen::nextRow(int& row, int& col) {
  col = 1;
  if (row < kRows) {
    ++row;
  } else {
    scroll();
  }
}

void Screen::outText(std::string_view text) { outText(decodeUtf8(text)); }

void Screen::print(std::string_view text) { print(decodeUtf8(text)); }

void Screen::outText(std::u32string_view text) {
  int row = textRow_, col = textCol_;
  for (char32_t ch : text) {
    if (ch == '\r') continue;
    if (ch == '\n') {
      nextRow(row, col);
      continue;
    }
    // Leaves `col` on the last cell taken, so a wide character at 39 gives 40 and wraps.
    col += put(row, col, ch, colour_, false) - 1;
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
    curCol_ += put(curRow_, curCol_, ch, kLightGrey, true) - 1;
    if (curCol_ == kCols) {
      nextRow(curRow_, curCol_);
    } else {
      ++curCol_;
    }
  }
}

void Screen::rubOut() {
  if (curCol_ == 1) return;
  --curCol_;
  put(curRow_, curCol_, ' ', kLightGrey, true);
}

std::string Screen::rowText(int row) const {
  std::string text;
  for (const Cell& cell : cells_[clampRow(row) - 1]) {
    // A continuation has no code either and gives '?', so the row is always 40 bytes.
    const int code = toCodePage(cell.ch);
    text += code < 0 ? '?' : static_cast<char>(code);
  }
  return text;
}

std::string Screen::rowUtf8(int row) const {
  std::string text;
  for (const Cell& cell : cells_[clampRow(row) - 1]) {
    if (cell.ch != kContinuation) appendUtf8(cell.ch, text);
  }
  return text;
}

}  // namespace kestrel
