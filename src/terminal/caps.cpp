#include "terminal/caps.h"

#include <cstdio>
#include <string_view>
#include <utility>
#include <variant>

namespace kestrel {

namespace {

// PC colours 0..7 (black, blue, green, cyan, red, magenta, brown, grey)
// in ANSI numbering.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A role's colour and its bright version index the attributes.
constexpr bool rolesAreDarkColours() {
  for (const ColourRole& role : kColourRoles) {
    if (role.colour < 0 || role.colour >= 8) return false;
  }
  return true;
}
static_assert(rolesAreDarkColours());

// What a capability is, and so how it is read and where it goes.
enum class CapKind {
  kString,    // a string as it stands
  kRowCount,  // a move by 1..kRows rows
  kColCount,  // a move or an erase of 1..kCols columns
  kRow,       // to row 1..kRows+1
  kColumn,    // to column 1..kCols
  kPlace,     // to a row and a column, as kRow and kColumn
  kColour,    // a colour by number, filled in by the colour choice
  kFlag,      // a boolean
};

// One capability: its terminfo name, its kind, what the ECMA-48
// fallback has for it (a plain string, or a printf format of its
// parameters counted from 1; null for none), and the member of Caps it
// fills (none for the colours, which are chosen among them).
struct CapRow {
  const char* name;
  CapKind kind;
  const char* ecma48 = nullptr;
  std::variant<std::monostate, std::string Caps::*,
               std::vector<std::string> Caps::*,
               std::vector<std::vector<std::string>> Caps::*, bool Caps::*>
      member;
};

using K = CapKind;

// Every capability the renderer uses, once.
const CapRow kCapRows[] = {
    {"clear", K::kString, "\x1b[H\x1b[2J", &Caps::clear},
    {"home", K::kString, "\x1b[H", &Caps::home},
    {"cr", K::kString, "\r", &Caps::cr},
    {"cud1", K::kString, "\x1b[B", &Caps::cud1},
    {"cuu1", K::kString, "\x1b[A", &Caps::cuu1},
    {"cuf1", K::kString, "\x1b[C", &Caps::cuf1},
    {"cub1", K::kString, "\b", &Caps::cub1},
    {"el", K::kString, "\x1b[K", &Caps::el},
    {"cnorm", K::kString, nullptr, &Caps::cnorm},
    {"sgr0", K::kString, "\x1b[m", &Caps::sgr0},
    {"bold", K::kString, "\x1b[1m", &Caps::bold},
    {"rev", K::kString, "\x1b[7m", &Caps::reverse},
    {"smul", K::kString, "\x1b[4m", &Caps::underline},
    {"cud", K::kRowCount, "\x1b[%dB", &Caps::cud},
    {"cuu", K::kRowCount, "\x1b[%dA", &Caps::cuu},
    {"cuf", K::kColCount, "\x1b[%dC", &Caps::cuf},
    {"cub", K::kColCount, "\x1b[%dD", &Caps::cub},
    {"ech", K::kColCount, "\x1b[%dX", &Caps::ech},
    {"hpa", K::kColumn, "\x1b[%dG", &Caps::hpa},
    {"vpa", K::kRow, "\x1b[%dd", &Caps::vpa},
    {"cup", K::kPlace, "\x1b[%d;%dH", &Caps::cup},
    {"setaf", K::kColour, "\x1b[3%dm", {}},
    {"setab", K::kColour, "\x1b[4%dm", {}},
    {"setf", K::kColour, nullptr, {}},
    {"setb", K::kColour, nullptr, {}},
    {"bce", K::kFlag, nullptr, &Caps::bce},
    {"xenl", K::kFlag, nullptr, &Caps::xenl},
};

const CapRow* capRow(const char* name) {
  for (const CapRow& row : kCapRows) {
    if (std::string_view(row.name) == name) return &row;
  }
  return nullptr;
}

// The moves of `row` by count or to a position, indexed from 1;
// terminfo positions count from 0.
std::vector<std::string> moves(const CapSource& source, const CapRow& row) {
  const bool place = row.kind == K::kRow || row.kind == K::kColumn;
  const int size = row.kind == K::kRowCount ? kRows
                   : row.kind == K::kRow    ? kRows + 1
                                            : kCols;
  std::vector<std::string> t(size + 1);
  for (int i = 1; i <= size; ++i) t[i] = source.param(row.name, i - place, 0);
  return t;
}

// The foregrounds and the black background, from setaf and setab or
// from the older setf and setb; a terminal without eight of them
// shows the colours' meanings otherwise.
Caps withColours(const CapSource& source, Caps caps) {
  const bool setaf = !source.str("setaf").empty();
  const bool setf = !source.str("setf").empty();
  if (source.colours < 8 || (!setaf && !setf)) {
    return withoutColours(std::move(caps));
  }
  for (int pc = 0; pc < 16; ++pc) {
    const int base = pc & 7;
    if (!setaf) {
      caps.fg[pc] = source.param("setf", base, 0);  // PC order already
    } else if (source.colours >= 16) {
      caps.fg[pc] = source.param("setaf", kAnsi[base] + (pc & 8), 0);
    } else {
      caps.fg[pc] = source.param("setaf", kAnsi[base], 0);
    }
  }
  caps.bgBlack = source.param(setaf ? "setab" : "setb", 0, 0);
  caps.brightByBold =
      source.colours < 16 && !caps.bold.empty() && !caps.sgr0.empty();
  return caps;
}

}  // namespace

Caps buildCaps(const CapSource& source) {
  using Moves = std::vector<std::string> Caps::*;
  Caps caps;
  for (const CapRow& row : kCapRows) {
    switch (row.kind) {
      case K::kString:
        // A string the terminal lacks keeps what Caps starts with.
        if (std::string s = source.str(row.name); !s.empty()) {
          caps.*std::get<std::string Caps::*>(row.member) = std::move(s);
        }
        break;
      case K::kRowCount:
      case K::kColCount:
      case K::kRow:
      case K::kColumn:
        caps.*std::get<Moves>(row.member) = moves(source, row);
        break;
      case K::kPlace: {
        auto& places =
            caps.*
            std::get<std::vector<std::vector<std::string>> Caps::*>(row.member);
        places.assign(kRows + 2, std::vector<std::string>(kCols + 1));
        for (int r = 1; r <= kRows + 1; ++r) {
          for (int c = 1; c <= kCols; ++c) {
            places[r][c] = source.param(row.name, r - 1, c - 1);
          }
        }
        break;
      }
      case K::kColour:
        break;
      case K::kFlag:
        caps.*std::get<bool Caps::*>(row.member) = source.flag(row.name);
        break;
    }
  }
  return withColours(source, std::move(caps));
}

Caps withoutColours(Caps caps) {
  caps.fg = {};
  caps.bgBlack.clear();
  caps.brightByBold = false;
  caps.attr = {};
  // Attributes that cannot be turned off are not used at all.
  if (caps.sgr0.empty()) return caps;
  const std::string mark = !caps.reverse.empty() ? caps.reverse
                           : !caps.bold.empty()  ? caps.bold
                                                 : caps.underline;
  const std::string result = caps.bold != mark ? caps.bold : "";
  for (const ColourRole& role : kColourRoles) {
    std::string shown;
    switch (role.fallback) {
      case Colourless::kMark:
        shown = mark;
        break;
      case Colourless::kResult:
        shown = result;
        break;
      case Colourless::kPlain:
        break;
    }
    caps.attr[role.colour] = caps.attr[role.colour + 8] = shown;
  }
  return caps;
}

Caps ecma48Caps() {
  CapSource source;
  source.str = [](const char* name) {
    const CapRow* row = capRow(name);
    return row && row->ecma48 ? std::string(row->ecma48) : std::string();
  };
  source.param = [](const char* name, int p1, int p2) {
    const CapRow* row = capRow(name);
    if (row == nullptr || row->ecma48 == nullptr) return std::string();
    // ECMA-48 positions count from 1, terminfo's from 0.
    const bool place = row->kind == K::kRow || row->kind == K::kColumn ||
                       row->kind == K::kPlace;
    char buf[32];
    std::snprintf(buf, sizeof buf, row->ecma48, p1 + place, p2 + place);
    return std::string(buf);
  };
  source.flag = [](const char*) { return false; };
  source.colours = 8;
  return buildCaps(source);
}

}  // namespace kestrel
