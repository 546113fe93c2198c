// What a terminal can do, as ready strings the renderer puts together:
// built from terminfo's names through a CapSource, or from the ECMA-48
// table for a terminal that terminfo does not know.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "console/screen.h"

namespace kestrel {

// What a terminal can do, as ready strings; an empty string means the
// terminal cannot. The tables of moves are indexed by count or 1-based
// position; cup by row (1..kRows+1, the row below the drill screen
// too) and column (1..kCols). Each member that terminfo gives has its
// row in kCapRows (caps.cpp), which fills it from terminfo and from
// the ECMA-48 fallback alike.
struct Caps {
  std::string clear;  // clears the screen, cursor home
  std::string home, cr = "\r";
  std::string cud1, cuu1, cuf1, cub1;
  std::vector<std::string> cud, cuu, cuf, cub, hpa, vpa, ech;
  std::vector<std::vector<std::string>> cup;
  std::string el;     // erase to the end of the line
  std::string cnorm;  // the cursor shown as usual
  std::string sgr0, bold, bgBlack;
  std::string reverse, underline;
  // Foreground per PC colour 0..15. With brightByBold, 8..15 are drawn
  // as bold plus the string of their dark version.
  std::array<std::string, 16> fg;
  // Without colours (fg empty): the attributes that stand in for each
  // PC colour, "" for plain; sgr0 turns them off.
  std::array<std::string, 16> attr;
  bool brightByBold = false;
  bool bce = false;        // erasing paints the current background
  bool xenl = false;       // writing the last column does not wrap at once
  bool lfReturns = false;  // "\n" also goes to column 1 (the tty's ONLCR)
};

// Where capability strings come from: terminfo, or the ECMA-48
// fallback. `str` gives a string as the terminal has it, its parameters
// not filled in; `param` one with its parameters filled in; both give ""
// for what the terminal lacks. Names are terminfo's.
struct CapSource {
  std::function<std::string(const char* name)> str;
  std::function<std::string(const char* name, int p1, int p2)> param;
  std::function<bool(const char* name)> flag;
  int colours = 0;
};

Caps buildCaps(const CapSource& source);

// The same terminal without a single colour sequence (fewer than eight
// colours, or NO_COLOR): the marks in reverse video (bold, or else
// underlined, when the terminal has no reverse), the result digits in
// bold, the rest plain.
Caps withoutColours(Caps caps);

// The sequences every ANSI terminal understands, for a TERM that
// terminfo does not know: eight colours, no back colour erase.
Caps ecma48Caps();

}  // namespace kestrel
