/*
 * Turns a screen of code page 437 cells into the shortest terminal output it can find among the
 * moves and erasures a terminal offers. The capability tables and glyphs are worked out once, so
 * that drawing only looks strings up and compares their lengths. The renderer keeps a record of
 * what the terminal shows, where its cursor is and which attributes are on, and writes just the
 * cells that differ. That record advances as the bytes are built, so each returned string has to
 * reach the terminal whole and in order. The terminal's size decides how its last column and last
 * row are treated, so it has to be set before drawing.
 */
#include "render.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace kestrel {

namespace {

// Code page 437, codes 128..255, as Unicode.
constexpr char32_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA,
    0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6,
    0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC,
    0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC,
    0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B,
    0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,
    0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518,
    0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0,
};

// The same codes in plain ASCII, for a charset that lacks them.
constexpr char kAsciiHigh[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--//!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><||/~o..vn2# ";

// PC colours 0..7 (black, blue, green, cyan, red, magenta, brown, grey)
// in ANSI numbering.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Handles code points up to 0xFFFF, enough for the table above. 0xE9 gives C3 A9; 0x2502 takes the
// three-byte branch and gives E2 94 82.
std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Case, hyphens and underscores do not count, so "utf-8", "UTF8" and "utf_8" all match.
bool isUtf8(std::string_view codeset) {
  std::string name;
  for (char c : codeset) {
    if (c != '-' && c != '_') name += static_cast<char>(std::toupper(c));
  }
  return name == "UTF8";
}

// One character in the charset as a single byte, or "" when the
// charset has no such character.
std::string convert(iconv_t cd, const std::string& in) {
  char outBuf[8];
  // iconv takes a non-const pointer but does not write to the input.
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char* outPtr = outBuf;
  size_t outLeft = sizeof outBuf;
  // Puts the descriptor back in its initial shift state, since the same one serves all the
  // characters and a failed conversion may have left it midway.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
    return "";
  // Writes out what a stateful charset needs to return to its initial state. Those bytes count
  // too, so a character that needs shift sequences fails the one-byte test below.
  if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
    return "";
  if (outPtr - outBuf != 1) return "";
  return std::string(outBuf, 1);
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Keeps the shorter of the candidates offered.
struct Cheapest {
  std::string best;
  // Tells "nothing offered yet" from an empty best string, which is a valid and unbeatable offer.
  bool found = false;
  void offer(std::string s) {
    // Only a strictly shorter string replaces the best, so on a tie the earlier offer wins.
    if (!found || s.size() < best.size()) {
      best = std::move(s);
      found = true;
    }
  }
  // For capability strings, where empty means the terminal lacks the capability and must not be
  // taken for a free move.
  void offerIf(const std::string& s) {
    if (!s.empty()) offer(s);
  }
};

}  // namespace

// Expands every parameterised string in advance for each value the drill screen can need. A
// capability the source lacks stays an empty string, which the renderer reads as unavailable.
Caps buildCaps(const CapSource& source) {
  Caps caps;
  caps.clear = source.str("clear");
  caps.home = source.str("home");
  if (std::string cr = source.str("cr"); !cr.empty()) caps.cr = cr;
  caps.cud1 = source.str("cud1");
  caps.cuu1 = source.str("cuu1");
  caps.cuf1 = source.str("cuf1");
  caps.cub1 = source.str("cub1");
  caps.el = source.str("el");
  caps.sgr0 = source.str("sgr0");
  caps.bold = source.str("bold");
  // Counts from 1; terminfo positions count from 0.
  auto table = [&](const char* name, int size, int offset) {
    // Index 0 stays empty, so that counts and positions can index the table directly.
    std::vector<std::string> t(size + 1);
    for (int i = 1; i <= size; ++i) t[i] = source.param(name, i - offset, 0);
    return t;
  };
  caps.cud = table("cud", kRows, 0);
  caps.cuu = table("cuu", kRows, 0);
  caps.cuf = table("cuf", kCols, 0);
  caps.cub = table("cub", kCols, 0);
  caps.ech = table("ech", kCols, 0);
  caps.hpa = table("hpa", kCols, 1);
  // One row more than the drill screen, because the cursor may be put on the line below it when
  // leaving.
  caps.vpa = table("vpa", kRows + 1, 1);
  caps.cup.assign(kRows + 2, std::vector<std::string>(kCols + 1));
  for (int r = 1; r <= kRows + 1; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      caps.cup[r][c] = source.param("cup", r - 1, c - 1);
    }
  }

  const bool setaf = !source.str("setaf").empty();
  const bool setf = !source.str("setf").empty();
  // Without eight colours and a way to set them, the colour strings stay empty and the renderer
  // works in monochrome.
  if (source.colours >= 8 && (setaf || setf)) {
    for (int pc = 0; pc < 16; ++pc) {
      const int base = pc & 7;
      if (!setaf) {
        caps.fg[pc] = source.param("setf", base, 0);  // PC order already
      } else if (source.colours >= 16) {
        // PC colour 12 has base 4, which is 1 in ANSI order, and the bright bit makes it 9.
        caps.fg[pc] = source.param("setaf", kAnsi[base] + (pc & 8), 0);
      } else {
        // With fewer than 16 colours, 12 and 4 get the same string; bold then tells them apart if
        // brightByBold is set.
        caps.fg[pc] = source.param("setaf", kAnsi[base], 0);
      }
    }
    caps.bgBlack = source.param(setaf ? "setab" : "setb", 0, 0);
    caps.brightByBold =
        source.colours < 16 && !caps.bold.empty() && !caps.sgr0.empty();
  }
  caps.bce = source.flag("bce");
  caps.xenl = source.flag("xenl");
  return caps;
}

Caps ecma48Caps() {
  // The "-" for setaf is never sent: buildCaps only tests that it is not empty and takes the real
  // colour bytes from the formats below.
  static const std::map<std::string, std::string> plain = {
      {"clear", "\x1b[H\x1b[2J"},
      {"home", "\x1b[H"},
      {"cr", "\r"},
      {"cud1", "\x1b[B"},
      {"cuu1", "\x1b[A"},
      {"cuf1", "\x1b[C"},
      {"cub1", "\b"},
      {"el", "\x1b[K"},
      {"sgr0", "\x1b[m"},
      {"bold", "\x1b[1m"},
      {"setaf", "-"},
  };
  // printf formats with the amount to add to each parameter.
  static const std::map<std::string, std::pair<const char*, int>> params = {
      {"cud", {"\x1b[%dB", 0}},    {"cuu", {"\x1b[%dA", 0}},
      {"cuf", {"\x1b[%dC", 0}},    {"cub", {"\x1b[%dD", 0}},
      {"ech", {"\x1b[%dX", 0}},    {"hpa", {"\x1b[%dG", 1}},
      {"vpa", {"\x1b[%dd", 1}},    {"cup", {"\x1b[%d;%dH", 1}},
      {"setaf", {"\x1b[3%dm", 0}}, {"setab", {"\x1b[4%dm", 0}},
  };
  CapSource source;
  source.str = [](const char* name) {
    auto it = plain.find(name);
    return it == plain.end() ? std::string() : it->second;
  };
  source.param = [](const char* name, int p1, int p2) {
    auto it = params.find(name);
    if (it == params.end()) return std::string();
    char buf[32];
    const auto [format, add] = it->second;
    // Both parameters are always passed; a format with a single %d ignores the second. For cup,
    // buildCaps passes 2 and 4 for row 3, column 5, and the added 1 makes that ESC[3;5H.
    std::snprintf(buf, sizeof buf, format, p1 + add, p2 + add);
    return std::string(buf);
  };
  source.flag = [](const char*) { return false; };
  source.colours = 8;
  return buildCaps(source);
}

Glyphs glyphsFor(std::string_view codeset) {
  Glyphs glyphs;
  // Control codes become spaces, so they can never reach the terminal as controls, and isBlank()
  // treats them as blank.
  for (int code = 0; code < 128; ++code) {
    glyphs[code] = std::string(1, code < 32 ? ' ' : static_cast<char>(code));
  }
  const bool unicode = isUtf8(codeset);
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  if (!unicode) {
    cd = iconv_open(std::string(codeset).c_str(), "UTF-8");
  }
  for (int code = 128; code < 256; ++code) {
    const std::string u = utf8(kCp437High[code - 128]);
    std::string glyph;
    if (unicode) {
      glyph = u;
    } else if (cd != reinterpret_cast<iconv_t>(-1)) {
      glyph = convert(cd, u);
    }
    if (glyph.empty()) glyph = std::string(1, kAsciiHigh[code - 128]);
    glyphs[code] = glyph;
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  glyphs[127] = unicode ? utf8(0x2302) : std::string(1, '^');
  glyphs[255] = std::string(1, ' ');  // no-break space
  return glyphs;
}

Renderer::Renderer(Caps caps, Glyphs glyphs)
    : caps_(std::move(caps)), glyphs_(std::move(glyphs)) {
  // Under ONLCR "\n" is a newline, not a plain move down; path() offers
  // it as such.
  if (caps_.lfReturns && caps_.cud1 == "\n") caps_.cud1.clear();
  // One entry stands for the whole table, since buildCaps fills all the colours together or none.
  colour_ = !caps_.fg[1].empty();
}

// Only records the size. What the terminal is believed to show stays as it was until invalidate()
// is called.
void Renderer::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
}

void Renderer::invalidate() { st_.fresh = true; }

// Colour 0 is black on the black background, so any character in it looks like a space.
bool Renderer::isBlank(const Cell& cell) const {
  return (cell.colour & 15) == 0 || glyphs_[cell.ch] == " ";
}

// Reduces every kind of blank to the same value, so that two cells which look alike never count as
// a change.
Renderer::Shown Renderer::wanted(const Cell& cell) const {
  if (isBlank(cell)) return Shown{' ', 0, true};
  return Shown{cell.ch, static_cast<unsigned char>(cell.colour & 15), true};
}

bool Renderer::boldFor(int colour) const {
  return caps_.brightByBold && colour >= 8;
}

// Whether the cell could be written with the attributes now on. The strings are compared, not the
// colour numbers, because two numbers may share one string; bold is then checked separately.
bool Renderer::fits(const Shown& cell) const {
  if (cell.colour == 0 || !colour_) return true;
  return st_.fg >= 0 && caps_.fg[st_.fg] == caps_.fg[cell.colour] &&
         st_.bold == boldFor(cell.colour);
}

// Erased cells take the current background only on a terminal with bce. Without colour there is no
// black background to keep, so erasing is right there as well.
bool Renderer::canErase() const { return caps_.bce || !colour_; }

bool Renderer::unsafe(int row, int col) const {
  // Writing the last cell of an exactly 40x25 terminal would scroll it.
  return row == kRows && col == kCols && rows_ == kRows && cols_ == kCols &&
         !caps_.xenl;
}

Renderer::Pos Renderer::after(Pos pos) const {
  // Row 0 means the cursor's place is unknown; path() then uses only absolute moves.
  if (pos.row == 0) return pos;
  // In the last column of a terminal just as wide the cursor's place
  // depends on the terminal's wrapping.
  if (pos.col == kCols && cols_ == kCols) return Pos{};
  return Pos{pos.row, pos.col + 1};
}

// Puts the shortest move between two rows in `out`, leaving the column alone. False means the
// terminal has no way to do it; an empty `out` with true means no move is needed.
bool Renderer::vertical(int from, int to, std::string& out) const {
  out.clear();
  if (from == to) return true;
  Cheapest c;
  const int n = std::abs(to - from);
  if (to > from) {
    if (!caps_.cud1.empty()) c.offer(repeat(caps_.cud1, n));
    if (!caps_.lfReturns) c.offer(repeat("\n", n));
    c.offerIf(caps_.cud[n]);
  } else {
    if (!caps_.cuu1.empty()) c.offer(repeat(caps_.cuu1, n));
    c.offerIf(caps_.cuu[n]);
  }
  c.offerIf(caps_.vpa[to]);
  out = std::move(c.best);
  return c.found;
}

// `row` is the row the cursor is on once any vertical move is done, because moving right may write
// that row's cells again.
bool Renderer::horizontal(int row, int from, int to, std::string& out) const {
  out.clear();
  if (from == to) return true;
  Cheapest c;
  const int n = std::abs(to - from);
  if (to > from) {
    if (!caps_.cuf1.empty()) c.offer(repeat(caps_.cuf1, n));
    c.offerIf(caps_.cuf[n]);
    // Writing again what the cells in between already show.
    if (row <= kRows) {
      std::string again;
      int col = from;
      for (; col < to; ++col) {
        const Shown& cell = shown(row, col);
        // Stops at a cell whose content is unknown or which would need other attributes; the
        // rewrite is then not offered.
        if (!cell.known || !fits(cell)) break;
        again += glyphs_[cell.ch];
      }
      if (col == to) c.offer(again);
    }
  } else {
    if (!caps_.cub1.empty()) c.offer(repeat(caps_.cub1, n));
    c.offerIf(caps_.cub[n]);
  }
  c.offerIf(caps_.hpa[to]);
  out = std::move(c.best);
  return c.found;
}

// Compares a direct jump, a relative move, a return to column 1 first, and a start from home. From
// row 5, column 10 to row 6, column 1, "\r\n" takes 2 bytes where ESC[6;1H takes 6. It changes no
// state, so eraseRun() can also use it to estimate costs.
std::string Renderer::path(Pos from, Pos to) const {
  if (from.row == to.row && from.col == to.col) return "";
  Cheapest c;
  c.offerIf(caps_.cup[to.row][to.col]);
  std::string v, h;
  if (from.row > 0) {
    if (vertical(from.row, to.row, v) &&
        horizontal(to.row, from.col, to.col, h))
      c.offer(v + h);
    if (vertical(from.row, to.row, v) && horizontal(to.row, 1, to.col, h))
      c.offer(caps_.cr + v + h);
    if (caps_.lfReturns && to.row > from.row &&
        horizontal(to.row, 1, to.col, h))
      c.offer(repeat("\n", to.row - from.row) + h);
  }
  if (!caps_.home.empty() && vertical(1, to.row, v) &&
      horizontal(to.row, 1, to.col, h))
    c.offer(caps_.home + v + h);
  return c.best;
}

void Renderer::moveTo(Pos to, std::string& out) {
  out += path(st_.cursor, to);
  st_.cursor = to;
}

// sgr0 drops the background along with the rest, so black is set again at once; the foreground is
// then unknown.
void Renderer::resetAttributes(std::string& out) {
  out += caps_.sgr0;
  out += caps_.bgBlack;
  st_.fg = -1;
  st_.bold = false;
}

void Renderer::setColour(int colour, std::string& out) {
  if (!colour_ || colour == 0) return;
  const bool bold = boldFor(colour);
  // Bold is switched off only by a full reset, which also loses the foreground. This must come
  // before the colour test below, which then sends the colour anew.
  if (st_.bold && !bold) resetAttributes(out);
  if (bold && !st_.bold) {
    out += caps_.bold;
    st_.bold = true;
  }
  if (st_.fg < 0 || caps_.fg[st_.fg] != caps_.fg[colour]) {
    out += caps_.fg[colour];
    st_.fg = colour;
  }
}

// First cell at or after `from` that differs from what is shown, in reading order. Returns row 0
// when there is none, also when `from` is already below the last row.
Renderer::Pos Renderer::nextChange(const Screen& screen, Pos from) const {
  for (int row = from.row, col = from.col; row <= kRows; ++row, col = 1) {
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
    // Blanks already shown are bridged but not trailed. If columns 5 to 20 are blank and only 5 to
    // 8 and 12 need writing, `last` ends at 12 and the run is 8 cells.
    if (!have.known || have.ch != ' ') last = end;
  }
  const int count = last - col + 1;
  const Pos here{row, col};
  moveTo(here, out);

  struct Way {
    std::string bytes;
    Pos cursor;
  };
  std::vector<Way> ways;
  // Spaces leave the cursor after them; erasing leaves it in place.
  const int spaces = unsafe(row, last) ? count - 1 : count;
  // `spaces` is at least 1 here: draw() never starts a run on the unsafe corner, so a run that
  // reaches it has an earlier cell.
  ways.push_back({std::string(spaces, ' '), after(Pos{row, col + spaces - 1})});
  if (!caps_.ech[count].empty()) ways.push_back({caps_.ech[count], here});
  // Erasing to the end of the line reaches past the drill screen unless
  // the terminal is just as wide.
  if (end > kCols && cols_ == kCols && !caps_.el.empty())
    ways.push_back({caps_.el, here});

  // Which way is cheapest depends on the move to the next change too.
  Pos next =
      nextChange(screen, last < kCols ? Pos{row, last + 1} : Pos{row + 1, 1});
  // No change is left after this run, so the cursor's final place is what the move has to reach.
  if (next.row == 0) next = Pos{screen.cursorRow(), screen.cursorCol()};
  const Way* best = nullptr;
  size_t bestCost = 0;
  for (const Way& way : ways) {
    // Erasing may be shorter in itself yet lose, since the cursor stays at the start of the run
    // and still has to travel.
    const size_t cost = way.bytes.size() + path(way.cursor, next).size();
    if (!best || cost < bestCost) {
      best = &way;
      bestCost = cost;
    }
  }
  out += best->bytes;
  st_.cursor = best->cursor;
  // Recorded before any later move, because horizontal() may write these cells again from this
  // record.
  for (int c = col; c <= last; ++c) shown(row, c) = Shown{' ', 0, true};
  // The caller's loop goes on after the run.
  col = last;
}

// Brings the terminal from the recorded state to `screen`, cell by cell in reading order, and ends
// with the cursor where the screen has it.
std::string Renderer::draw(const Screen& screen) {
  std::string out;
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
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const Shown want = wanted(screen.at(row, col));
      const Shown& have = shown(row, col);
      if (have.known && have.ch == want.ch && have.colour == want.colour)
        continue;
      if (unsafe(row, col)) continue;
      // On a colour terminal without bce, blanks go the ordinary way below and are written as
      // spaces, which do take the black background.
      if (want.colour == 0 && canErase()) {
        eraseRun(screen, row, col, out);
        continue;
      }
      moveTo(Pos{row, col}, out);
      setColour(want.colour, out);
      out += glyphs_[want.ch];
      shown(row, col) = want;
      st_.cursor = after(st_.cursor);
    }
  }
  moveTo(Pos{screen.cursorRow(), screen.cursorCol()}, out);
  return out;
}

// Builds the frame both ways and returns the shorter; on a tie the changes win. The state kept has
// to be the one that belongs to the returned bytes, hence the copies.
std::string Renderer::frame(const Screen& screen) {
  if (st_.fresh) return draw(screen);
  // Clearing and drawing anew may cost less than the changes.
  const State before = st_;
  std::string changes = draw(screen);
  const State afterChanges = st_;
  st_ = before;
  st_.fresh = true;
  std::string anew = draw(screen);
  if (anew.size() < changes.size()) return anew;
  st_ = afterChanges;
  return changes;
}

std::string Renderer::leave() {
  std::string out;
  // Move first: a move may write cells again, in the drill's colours.
  if (rows_ == kRows) {
    moveTo(Pos{kRows, 1}, out);
    out += caps_.sgr0;
    out += "\n";
  } else {
    moveTo(Pos{kRows + 1, 1}, out);
    out += caps_.sgr0;
  }
  // What follows is written by others, so nothing recorded about the terminal holds any longer.
  st_ = State{};
  return out;
}

// Replaces the whole display with plain text. Attributes are reset before clearing, so the screen
// is cleared in the terminal's own colours, and the record is dropped because the text is not
// tracked in it.
std::string Renderer::notice(std::string_view text) {
  std::string out = caps_.sgr0 + caps_.clear;
  out += text;
  st_ = State{};
  return out;
}

}  // namespace kestrel
