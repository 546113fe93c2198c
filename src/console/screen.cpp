#include "console/screen.h"

#include <algorithm>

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

void Screen::put(int row, int col, unsigned char ch, int colour,
                 bool keepColour) {
  Cell& cell = cells_[row - 1][col - 1];
  cell.ch = ch;
  if (!keepColour) cell.colour = static_cast<unsigned char>(colour);
  written(row);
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

void Screen::outText(std::string_view text) {
  int row = textRow_, col = textCol_;
  for (char c : text) {
    const auto ch = static_cast<unsigned char>(c);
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

void Screen::print(std::string_view text) {
  for (char c : text) {
    const auto ch = static_cast<unsigned char>(c);
    if (ch == '\n') {
      nextRow(curRow_, curCol_);
      continue;
    }
    if (ch == '\r') {
      curCol_ = 1;
      continue;
    }
    put(curRow_, curCol_, ch, kLightGrey, true);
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
    text += static_cast<char>(cell.ch);
  }
  return text;
}

}  // namespace kestrel
