#include "terminal/caps.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <utility>

namespace kestrel {

namespace {

// PC colours 0..7 (black, blue, green, cyan, red, magenta, brown, grey)
// in ANSI numbering.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A role's colour and its bright version index the attributes.
static_assert(std::ranges::all_of(kColourRoles, [](const ColourRole& role) {
  return role.colour >= 0 && role.colour < 8;
}));

}  // namespace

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
  caps.cnorm = source.str("cnorm");
  caps.sgr0 = source.str("sgr0");
  caps.bold = source.str("bold");
  caps.reverse = source.str("rev");
  caps.underline = source.str("smul");
  // Counts from 1; terminfo positions count from 0.
  auto table = [&](const char* name, int size, int offset) {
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
  caps.vpa = table("vpa", kRows + 1, 1);
  caps.cup.assign(kRows + 2, std::vector<std::string>(kCols + 1));
  for (int r = 1; r <= kRows + 1; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      caps.cup[r][c] = source.param("cup", r - 1, c - 1);
    }
  }

  const bool setaf = !source.str("setaf").empty();
  const bool setf = !source.str("setf").empty();
  if (source.colours >= 8 && (setaf || setf)) {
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
  } else {
    caps = withoutColours(std::move(caps));
  }
  caps.bce = source.flag("bce");
  caps.xenl = source.flag("xenl");
  return caps;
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
      {"rev", "\x1b[7m"},
      {"smul", "\x1b[4m"},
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
    std::snprintf(buf, sizeof buf, format, p1 + add, p2 + add);
    return std::string(buf);
  };
  source.flag = [](const char*) { return false; };
  source.colours = 8;
  return buildCaps(source);
}

}  // namespace kestrel
