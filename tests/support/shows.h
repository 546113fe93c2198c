// Whether a terminal shows the drill screen a frame was drawn from:
// each glyph, its colour on black or the attributes that stand in for
// it, and the cursor; outside the drill screen, nothing of the
// program's. Shared by the renderer's tests and its fuzzer.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "console/screen.h"
#include "support/ecma48.h"
#include "terminal/glyphs.h"

namespace kestrel::testing {

struct Attributes {
  bool bold = false, reverse = false, underline = false;
};

// How the terminal is to show the colours.
struct Look {
  bool colours;  // else in attributes, `standIn`
  bool sixteen;  // 8..15 as colours of their own, else bright by bold
  std::array<Attributes, 16> standIn{};  // per colour, without colours
};

namespace shows {

// What is wrong with a cell of the drill screen that shows `want`, or
// nullptr.
inline const char* wrongCell(const Ecma48::Cell& got, const Cell& want,
                             const Glyphs& glyphs, const Look& look) {
  // PC colours 0..7 as ANSI numbers.
  constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int colour = want.colour & 15;
  if (got.bg != (look.colours ? 0 : -1)) return "background";
  if (colour == 0 || glyphs.blank(want.ch)) {
    // A blank in reverse video or underlined would show.
    const bool plain = !got.reverse && !got.underline &&
                       (look.colours || (!got.bold && got.fg == -1));
    return got.glyph == " " && plain ? nullptr : "not blank";
  }
  if (got.glyph != glyphs.of(want.ch)) return "glyph";
  if (!look.colours) {
    // The attributes that stand in for the colour, and no others.
    const Attributes& a = look.standIn[colour];
    const bool same = got.reverse == a.reverse &&
                      got.underline == a.underline && got.bold == a.bold;
    return got.fg == -1 && same ? nullptr : "attributes";
  }
  if (got.reverse || got.underline) return "attributes";
  const int fg = kAnsi[colour & 7] + (look.sixteen ? colour & 8 : 0);
  const bool bold = look.sixteen || got.bold == (colour >= 8);
  return got.fg == fg && bold ? nullptr : "colour";
}

// What is wrong with the terminal's cell at `r`, `c`, or nullptr.
inline const char* wrongAt(const Ecma48& term, const Screen& screen,
                           const Glyphs& glyphs, const Look& look, int r,
                           int c) {
  const Ecma48::Cell& got = term.at(r, c);
  if (r > kRows || c > kCols) {
    // Cleared in the terminal's own colours, then never touched.
    return got.glyph == " " && got.bg == -1 ? nullptr : "outside";
  }
  // The last cell of a terminal just as wide that wraps at once is
  // never written on its last row: it would scroll the screen; nor is a
  // wide character that ends there.
  const bool lastCell =
      c == kCols || (c == kCols - 1 && glyphs.wide(screen.at(r, c).ch) &&
                     (screen.at(r, c).colour & 15) != 0);
  if (r == term.rows() && lastCell && term.cols() == kCols && !term.lateWrap())
    return nullptr;
  return wrongCell(got, screen.at(r, c), glyphs, look);
}

}  // namespace shows

// What differs, the first cell that does or the cursor; empty when the
// terminal shows the screen.
inline std::string mismatch(const Ecma48& term, const Screen& screen,
                            const Glyphs& glyphs, const Look& look) {
  if (!look.colours && term.sawColour()) return "a colour sequence";
  for (int r = 1; r <= term.rows(); ++r) {
    for (int c = 1; c <= term.cols(); ++c) {
      if (const char* what = shows::wrongAt(term, screen, glyphs, look, r, c)) {
        const Ecma48::Cell& got = term.at(r, c);
        return std::string(what) + " at " + std::to_string(r) + "," +
               std::to_string(c) + ": '" + got.glyph + "' in " +
               std::to_string(got.fg) + " on " + std::to_string(got.bg);
      }
    }
  }
  if (term.wrapPending()) return "a wrap pending";
  // A cursor below a lower terminal's last row stands on that row.
  const int row = std::min(screen.cursorRow(), term.rows());
  if (term.row() != row || term.col() != screen.cursorCol()) {
    return "the cursor at " + std::to_string(term.row()) + "," +
           std::to_string(term.col()) + ", not " + std::to_string(row) + "," +
           std::to_string(screen.cursorCol());
  }
  return {};
}

}  // namespace kestrel::testing
