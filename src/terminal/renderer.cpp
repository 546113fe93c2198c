#include "terminal/renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "console/charset.h"
#include "console/text.h"
#include "console/wrap.h"

namespace kestrel {

namespace {

// Cells are plain bytes: rows compare as memory.
static_assert(std::has_unique_object_representations_v<Cell>);
bool sameCells(const std::array<Cell, kCols>& a,
               const std::array<Cell, kCols>& b) {
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

const std::string kLf = "\n";

// A piece of a move: a string written `times` times.
struct Piece {
  const std::string* s = nullptr;
  int times = 1;
  size_t size() const { return s ? s->size() * times : 0; }
};

// Keeps the shortest of the moves offered, the first of equals; only
// the one kept is built, at the end.
struct Cheapest {
  std::array<Piece, 3> best{};
  size_t cost = 0;
  bool found = false;
  void offer(Piece a, Piece b = {}, Piece c = {}) {
    const size_t n = a.size() + b.size() + c.size();
    if (found && n >= cost) return;
    best = {a, b, c};
    cost = n;
    found = true;
  }
  // A capability written `times` times, when the terminal has it.
  void offerCap(const std::string& cap, int times = 1) {
    if (!cap.empty()) offer({&cap, times});
  }
  std::string build() const {
    std::string out;
    out.reserve(cost);
    for (const Piece& p : best) {
      for (int i = 0; p.s && i < p.times; ++i) out += *p.s;
    }
    return out;
  }
};

}  // namespace

Renderer::Renderer(Caps caps, Glyphs glyphs)
    : caps_(std::move(caps)), glyphs_(std::move(glyphs)) {
  // Under ONLCR "\n" is a newline, not a plain move down; path() offers
  // it as such.
  if (caps_.lfReturns && caps_.cud1 == "\n") caps_.cud1.clear();
  colour_ = !caps_.fg[1].empty();
  for (int pc = 0; pc < 16; ++pc) {
    fgClass_[pc] = 0;
    while (caps_.fg[fgClass_[pc]] != caps_.fg[pc]) ++fgClass_[pc];
  }
}

void Renderer::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
}

void Renderer::invalidate() { st_.fresh = true; }

void Renderer::lineFeedUnknown() {
  lfKnown_ = false;
  if (caps_.cud1 == "\n") caps_.cud1.clear();
}

bool Renderer::isBlank(const Cell& cell) const {
  return (cell.colour & 15) == 0 || glyphs_.blank(cell.ch);
}

Renderer::Shown Renderer::wanted(const Cell& cell) const {
  if (isBlank(cell)) return Shown{' ', 0, true};
  return Shown{cell.ch, static_cast<unsigned char>(cell.colour & 15), true};
}

bool Renderer::boldFor(int colour) const {
  return caps_.brightByBold && colour >= 8;
}

const std::string& Renderer::attrFor(int colour) const {
  return caps_.attr[colour & 15];
}

const std::string& Renderer::attrNow() const {
  return attrFor(st_.fg < 0 ? 0 : st_.fg);
}

bool Renderer::fits(const Shown& cell) const {
  // Without colours a cell is written again only in its own attributes:
  // a blank in reverse video would show.
  if (!colour_) return attrFor(cell.colour) == attrNow();
  if (cell.colour == 0) return true;
  return st_.fg >= 0 && fgClass_[st_.fg] == fgClass_[cell.colour] &&
         st_.bold == boldFor(cell.colour);
}

bool Renderer::canErase() const { return caps_.bce || !colour_; }

int Renderer::lastRow() const {
  return rows_ > 0 ? std::min(rows_, kRows) : kRows;
}

bool Renderer::noRowBelow() const { return rows_ > 0 && rows_ <= kRowsInUse; }

int Renderer::belowRow() const {
  if (rows_ <= 0 || rows_ > kRows) return kRows + 1;
  // The drill's rows stay in sight; the shell goes on under them.
  return noRowBelow() ? rows_ : kRowsInUse + 1;
}

Renderer::Pos Renderer::cursorOf(const Screen& screen) const {
  return Pos{std::min(screen.cursorRow(), lastRow()), screen.cursorCol()};
}

bool Renderer::unsafe(int row, int col) const {
  // Writing the last cell of a terminal exactly 40 wide, on its last
  // row, would scroll it.
  return row == rows_ && col == kCols && cols_ == kCols && !caps_.xenl;
}

Renderer::Pos Renderer::after(Pos pos) const {
  if (pos.row == 0) return pos;
  // In the last column of a terminal just as wide the cursor's place
  // depends on the terminal's wrapping.
  if (pos.col == kCols && cols_ == kCols) return Pos{};
  return Pos{pos.row, pos.col + 1};
}

bool Renderer::vertical(int from, int to, std::string& out) const {
  out.clear();
  // The same row: nothing.
  if (from == to) return true;
  Cheapest c;
  const int n = std::abs(to - from);
  if (to > from) {
    // n rows down, one cud1 each.
    c.offerCap(caps_.cud1, n);
    // n rows down by line feeds, when a line feed does not also return.
    if (lfKnown_ && !caps_.lfReturns) c.offerCap(kLf, n);
    // n rows down in one cud.
    c.offerCap(caps_.cud[n]);
  } else {
    // n rows up, one cuu1 each.
    c.offerCap(caps_.cuu1, n);
    // n rows up in one cuu.
    c.offerCap(caps_.cuu[n]);
  }
  // Straight to the row, whatever the row now (vpa).
  c.offerCap(caps_.vpa[to]);
  out = c.build();
  return c.found;
}

bool Renderer::horizontal(int row, int from, int to, std::string& out) const {
  out.clear();
  // The same column: nothing.
  if (from == to) return true;
  Cheapest c;
  const int n = std::abs(to - from);
  std::string again;
  if (to > from) {
    // n to the right, one cuf1 each.
    c.offerCap(caps_.cuf1, n);
    // n to the right in one cuf.
    c.offerCap(caps_.cuf[n]);
    // n to the right by writing again what the cells in between show,
    // when each is known and fits the colour now set.
    if (row <= lastRow()) {
      size_t size = 0;
      int col = from;
      for (; col < to; ++col) {
        const Shown& cell = shown(row, col);
        if (!cell.known || !fits(cell)) break;
        size += glyphs_.of(cell.ch).size();
      }
      // Not from the second half of a wide glyph, which moves nothing,
      // nor up to the first, which would move past `to`.
      const bool splits =
          glyphs_.wide(shown(row, to - 1).ch) ||
          (glyphs_.unicode() && shown(row, from).ch == kContinuation);
      if (col == to && !splits && (!c.found || size < c.cost)) {
        for (col = from; col < to; ++col)
          again += glyphs_.of(shown(row, col).ch);
        c.offer({&again});
      }
    }
  } else {
    // n to the left, one cub1 each (a backspace on most terminals).
    c.offerCap(caps_.cub1, n);
    // n to the left in one cub.
    c.offerCap(caps_.cub[n]);
  }
  // Straight to the column, whatever the column now (hpa).
  c.offerCap(caps_.hpa[to]);
  out = c.build();
  return c.found;
}

std::string Renderer::path(Pos from, Pos to) const {
  // Already there: nothing.
  if (from.row == to.row && from.col == to.col) return "";
  Cheapest c;
  // Anywhere, from anywhere: the absolute move (cup).
  c.offerCap(caps_.cup[to.row][to.col]);
  // From column 1 of the row to the column; shared by the moves below
  // that pass through column 1.
  std::string fromStart;
  const bool hasFromStart = horizontal(to.row, 1, to.col, fromStart);
  std::string v, h, fromTop;
  if (from.row > 0) {
    const bool hasV = vertical(from.row, to.row, v);
    // Up or down, then left or right: one to the left, the next row.
    if (hasV && horizontal(to.row, from.col, to.col, h)) c.offer({&v}, {&h});
    // To column 1 (cr), up or down, then right: column 1 of the next
    // row is cr and one down.
    if (hasV && hasFromStart) c.offer({&caps_.cr}, {&v}, {&fromStart});
    // Down by line feeds that also return (the tty's ONLCR), then
    // right: column 1 of the next row is one line feed.
    if (lfKnown_ && caps_.lfReturns && to.row > from.row && hasFromStart)
      c.offer({&kLf, to.row - from.row}, {&fromStart});
  }
  // From the top left corner (home), down, then right; the way when
  // the cursor's place is unknown and there is no cup.
  if (!caps_.home.empty() && hasFromStart && vertical(1, to.row, fromTop))
    c.offer({&caps_.home}, {&fromTop}, {&fromStart});
  return c.build();
}

void Renderer::moveTo(Pos to, std::string& out) {
  out += path(st_.cursor, to);
  st_.cursor = to;
}

void Renderer::resetAttributes(std::string& out) {
  out += caps_.sgr0;
  out += caps_.bgBlack;
  st_.fg = -1;
  st_.bold = false;
}

void Renderer::setColour(int colour, std::string& out) {
  if (!colour_) {
    // Attributes add up: the old ones go before the new come.
    const std::string& want = attrFor(colour);
    if (want == attrNow()) return;
    if (st_.fg >= 0) resetAttributes(out);
    out += want;
    if (!want.empty()) st_.fg = colour;
    return;
  }
  if (colour == 0) return;
  const bool bold = boldFor(colour);
  if (st_.bold && !bold) resetAttributes(out);
  if (bold && !st_.bold) {
    out += caps_.bold;
    st_.bold = true;
  }
  if (st_.fg < 0 || fgClass_[st_.fg] != fgClass_[colour]) {
    out += caps_.fg[colour];
    st_.fg = colour;
  }
}

bool Renderer::showsAs(int row, int col, const Screen& screen) const {
  const Shown& have = shown(row, col);
  const Shown want = wanted(screen.at(row, col));
  return have.known && have.ch == want.ch && have.colour == want.colour;
}

void Renderer::cut(int row, int first, int last) {
  // The terminal blanks the other half of a wide glyph written over in
  // part, or leaves it: what it shows there is not known.
  if (!glyphs_.unicode()) return;
  if (first > 1 && shown(row, first).ch == kContinuation)
    shown(row, first - 1).known = false;
  if (last < kCols && shown(row, last + 1).ch == kContinuation)
    shown(row, last + 1).known = false;
}

Renderer::Pos Renderer::nextChange(const Screen& screen, Pos from) const {
  const int last = lastRow();
  for (int row = from.row, col = from.col; row <= last; ++row, col = 1) {
    // A row as it was at the last frame has no change, but for the
    // last cell of the last row, which may stay unwritten.
    if (lastShown_ && row < last &&
        sameCells(screen.cells(row), drawn_.cells(row)))
      continue;
    for (; col <= kCols; ++col) {
      const Shown& have = shown(row, col);
      const Shown want = wanted(screen.at(row, col));
      if (!have.known || have.ch != want.ch || have.colour != want.colour)
        return Pos{row, col};
    }
  }
  return Pos{};
}

void Renderer::eraseRun(const Screen& screen, int row, int& col,
                        std::string& out) {
  // The blanks from here on, up to the last one that needs writing.
  int last = col, end = col;
  for (; end <= kCols && isBlank(screen.at(row, end)); ++end) {
    const Shown& have = shown(row, end);
    if (!have.known || have.ch != ' ') last = end;
  }
  const int count = last - col + 1;
  const Pos here{row, col};
  moveTo(here, out);
  cut(row, col, last);

  struct Way {
    std::string bytes;
    Pos cursor;
  };
  std::vector<Way> ways;
  // Spaces leave the cursor after them; erasing leaves it in place.
  const int spaces = unsafe(row, last) ? count - 1 : count;
  ways.push_back({std::string(spaces, ' '), after(Pos{row, col + spaces - 1})});
  if (!caps_.ech[count].empty()) ways.push_back({caps_.ech[count], here});
  // Erasing to the end of the line reaches past the drill screen unless
  // the terminal is just as wide.
  if (end > kCols && cols_ == kCols && !caps_.el.empty())
    ways.push_back({caps_.el, here});

  // Which way is cheapest depends on the move to the next change too.
  Pos next =
      nextChange(screen, last < kCols ? Pos{row, last + 1} : Pos{row + 1, 1});
  if (next.row == 0) next = cursorOf(screen);
  const Way* best = nullptr;
  size_t bestCost = 0;
  for (const Way& way : ways) {
    const size_t cost = way.bytes.size() + path(way.cursor, next).size();
    if (!best || cost < bestCost) {
      best = &way;
      bestCost = cost;
    }
  }
  out += best->bytes;
  st_.cursor = best->cursor;
  for (int c = col; c <= last; ++c) shown(row, c) = Shown{' ', 0, true};
  col = last;
}

void Renderer::drawCell(const Screen& screen, int row, int& col,
                        std::string& out) {
  // A wide glyph and its continuation are written as one, from the
  // first cell, when either shows otherwise.
  const Shown want = wanted(screen.at(row, col));
  const Shown& have = shown(row, col);
  bool same = have.known && have.ch == want.ch && have.colour == want.colour;
  int last = col;
  if (glyphs_.wide(want.ch)) {
    last = col + 1;
    same = same && showsAs(row, last, screen);
  }
  if (same || unsafe(row, last)) {
    col = last;
    return;
  }
  if (want.colour == 0 && canErase()) {
    setColour(0, out);  // blanks without attributes
    eraseRun(screen, row, col, out);
    return;
  }
  moveTo(Pos{row, col}, out);
  setColour(want.colour, out);
  out += glyphs_.of(want.ch);
  cut(row, col, last);
  for (int c = col; c <= last; ++c) shown(row, c) = wanted(screen.at(row, c));
  st_.cursor = after(Pos{row, last});
  col = last;
}

std::string Renderer::draw(const Screen& screen) {
  std::string out;
  lastShown_ = !st_.fresh;
  if (st_.fresh) {
    // Cleared in the terminal's own colours, so that outside the drill
    // screen it stays as the user has it; the drill screen's cells are
    // then all written on black.
    out += caps_.sgr0;
    out += caps_.clear;
    out += caps_.bgBlack;
    st_.fg = -1;
    st_.bold = false;
    st_.cursor = Pos{1, 1};
    const Shown blank{' ', 0, caps_.bgBlack.empty()};
    for (auto& row : st_.shown) row.fill(blank);
    st_.fresh = false;
  }
  // Only the rows the terminal has: a move past its last row would land
  // on that row.
  for (int row = 1; row <= lastRow(); ++row) {
    // A row as it was at the last frame shows as it should already.
    if (lastShown_ && sameCells(screen.cells(row), drawn_.cells(row))) continue;
    for (int col = 1; col <= kCols; ++col) drawCell(screen, row, col, out);
  }
  moveTo(cursorOf(screen), out);
  drawn_ = screen;
  return out;
}

size_t Renderer::anewAtLeast(const Screen& screen, size_t enough) const {
  size_t bytes = caps_.sgr0.size() + caps_.clear.size() + caps_.bgBlack.size();
  for (int row = 1; row <= lastRow() && bytes < enough; ++row) {
    for (const Cell& cell : screen.cells(row)) {
      if (!isBlank(cell)) bytes += glyphs_.of(cell.ch).size();
    }
  }
  return bytes;
}

std::string Renderer::frame(const Screen& screen) {
  if (st_.fresh) return draw(screen);
  std::string changes = draw(screen);
  // Clearing and drawing anew may cost less than the changes. It costs
  // at least the clearing and every glyph that shows, so it is drawn
  // only when the changes cost more than that.
  if (changes.size() <= anewAtLeast(screen, changes.size())) return changes;
  // Drawing anew sets every part of the state afresh.
  const State afterChanges = st_;
  st_.fresh = true;
  std::string anew = draw(screen);
  if (anew.size() < changes.size()) return anew;
  st_ = afterChanges;
  return changes;
}

std::string Renderer::leave() {
  std::string out;
  // Move first: a move may write cells again, in the drill's colours.
  // From column 1 a line feed lands on column 1 whether it returns or
  // not.
  moveTo(Pos{belowRow(), 1}, out);
  out += caps_.sgr0;
  if (noRowBelow()) {
    out += "\n";
  } else if (belowRow() <= lastRow() && !caps_.el.empty()) {
    // The drill screen's rows under the drill go back to the terminal's
    // own colours, for the shell to go on in.
    for (int row = belowRow(); row <= lastRow(); ++row) {
      moveTo(Pos{row, 1}, out);
      out += caps_.el;
    }
    moveTo(Pos{belowRow(), 1}, out);
  }
  st_ = State{};
  return out;
}

std::string Renderer::rescue() const {
  std::string out = caps_.sgr0 + caps_.cnorm;
  const int below = belowRow();
  if (!noRowBelow() && !caps_.el.empty() && !caps_.cup[below][1].empty()) {
    for (int row = below; row <= lastRow(); ++row)
      out += caps_.cup[row][1] + caps_.el;
  }
  out += caps_.cup[below][1];
  if (noRowBelow()) out += "\n";
  return out;
}

std::string Renderer::wipe() const {
  return caps_.sgr0 + caps_.cnorm + caps_.clear;
}

std::string Renderer::notice(std::string_view text) {
  // Word by word over as many rows as the width needs.
  int used = 0;
  const std::string wrapped = wrapText(text, cols_, used);
  std::vector<std::string> lines;
  for (size_t at = 0; at <= wrapped.size();) {
    const size_t end = std::min(wrapped.find('\n', at), wrapped.size());
    lines.emplace_back(wrapped.substr(at, end - at));
    at = end + 1;
  }
  // The text ends with what it asks for: in a window too low for all of
  // it, the last rows stand.
  if (rows_ > 0 && lines.size() > size_t(rows_))
    lines.erase(lines.begin(), lines.end() - rows_);
  if (lines.size() > size_t(kRows))
    lines.erase(lines.begin(), lines.end() - kRows);

  std::string out = caps_.sgr0 + caps_.clear;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Each row placed on its own: a row as wide as the window leaves the
    // cursor where the terminal's wrapping puts it.
    if (i > 0) {
      const std::string& cup = caps_.cup[i + 1][1];
      out += cup.empty() ? "\r\n" : cup;
    }
    // A character of no columns, which the wrapping did not count, is
    // left out rather than shown as a '?' of one.
    for (char32_t ch : decodeUtf8(lines[i])) {
      if (columnsOf(ch) > 0) out += glyphs_.of(ch);
    }
  }
  st_ = State{};
  return out;
}

namespace {

// The notice with the size filled in.
std::string withSize(const char* format) {
  char text[256];
  const int n = std::snprintf(text, sizeof text, format, kCols, kRowsInUse);
  return n < 0 ? std::string() : std::string(text);
}

// The columns of the longest word of `text`.
std::size_t longestWord(std::string_view text) {
  std::size_t longest = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    longest = std::max(longest, columns(text.substr(at, end - at)));
    at = end + 1;
  }
  return longest;
}

}  // namespace

std::string smallWindowText(int cols) {
  std::string full =
      // TRANSLATORS: the notice of a window too small for the drill, alone
      // on the screen, wrapped at blanks to the window's width; %d columns
      // by %d rows (40 by 16). One line of at most 53 characters.
      withSize(_("Please make the window at least %d columns by %d rows"));
  if (static_cast<int>(columns(full)) < cols) return full;
  // TRANSLATORS: the same notice in a narrower window; %dx%d is 40x16.
  // One line of at most 34 characters, no word longer than 7.
  std::string shorter = withSize(_("Please enlarge the window to %dx%d"));
  if (cols >= static_cast<int>(longestWord(shorter))) return shorter;
  // TRANSLATORS: the same notice in a window under 7 columns; %dx%d is
  // 40x16. At most 13 characters, no word longer than 5.
  return withSize(_("Make it %dx%d"));
}

}  // namespace kestrel
