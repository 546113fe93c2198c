// The renderer: random drawing on the screen model, a frame now and
// then, for several terminals (xterm from terminfo, the ECMA-48
// fallback, one without colours; with and without back colour erase,
// the late wrap and ONLCR) and charsets. The bytes go through a terminal
// written for this target, and after every frame it must show the
// frame: each glyph, its colour on black, and the cursor; outside the
// drill screen, nothing of the program's.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/screen.h"
#include "support/ecma48.h"
#include "terminal/caps.h"
#include "terminal/glyphs.h"
#include "terminal/renderer.h"
#include "terminal/terminfo.h"

namespace {

using kestrel::Caps;
using kestrel::kCols;
using kestrel::kRows;
using kestrel::testing::Ecma48;

void check(bool ok) {
  if (!ok) std::abort();
}

// PC colours 0..7 as ANSI numbers.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Kind {
  Caps caps;
  bool colours;
  bool sixteen;  // 8..15 as colours of their own, not bold
};

const Kind& kind(int k) {
  static const Kind kinds[] = {
      {kestrel::terminalCaps("xterm-256color", -1), true, true},
      {kestrel::ecma48Caps(), true, false},
      {kestrel::withoutColours(kestrel::ecma48Caps()), false, false},
  };
  return kinds[k];
}

const kestrel::Glyphs& glyphs(int charset) {
  static const kestrel::Glyphs sets[] = {kestrel::glyphsFor("UTF-8"),
                                         kestrel::glyphsFor("ANSI_X3.4-1968"),
                                         kestrel::glyphsFor("ISO-8859-1")};
  return sets[charset];
}

struct Size {
  int rows, cols;
};
constexpr Size kSizes[] = {{30, 80}, {25, 40}, {25, 80}, {30, 40}};

void shows(const Ecma48& term, const kestrel::Screen& screen, const Kind& k,
           const kestrel::Glyphs& g, Size size, bool lateWrap) {
  for (int r = 1; r <= size.rows; ++r) {
    for (int c = 1; c <= size.cols; ++c) {
      const Ecma48::Cell& got = term.at(r, c);
      if (r > kRows || c > kCols) {
        // Cleared in the terminal's own colours, then never touched.
        check(got.glyph == " " && got.bg == -1);
        continue;
      }
      // The last cell of a terminal just as big that wraps at once is
      // never written: it would scroll the screen.
      if (r == kRows && c == kCols && size.rows == kRows &&
          size.cols == kCols && !lateWrap)
        continue;
      const kestrel::Cell& want = screen.at(r, c);
      const int colour = want.colour & 15;
      check(got.bg == (k.colours ? 0 : -1));
      if (colour == 0 || g[want.ch] == " ") {
        // A blank in reverse video or underlined would show.
        check(got.glyph == " " && !got.reverse && !got.underline);
        continue;
      }
      check(got.glyph == g[want.ch]);
      if (!k.colours) {
        // The attributes that stand in for the colour, and no others.
        const std::string& attr = k.caps.attr[colour];
        check(got.fg == -1);
        check(got.reverse == (!attr.empty() && attr == k.caps.reverse));
        check(got.underline == (!attr.empty() && attr == k.caps.underline));
        check(got.bold == (!attr.empty() && attr == k.caps.bold));
        continue;
      }
      check(!got.reverse && !got.underline);
      if (k.sixteen) {
        check(got.fg == kAnsi[colour & 7] + (colour & 8));
      } else {
        check(got.fg == kAnsi[colour & 7] && got.bold == (colour >= 8));
      }
    }
  }
  check(!term.wrapPending());
  check(term.row() == screen.cursorRow() && term.col() == screen.cursorCol());
}

// Drawing as the drills and the console do it.
void scribble(kestrel::Screen& screen, FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 6)) {
    case 0:
      screen.clear();
      break;
    case 1:
      screen.print(std::string(1, data.ConsumeIntegral<char>()));
      break;
    case 2:
      screen.rubOut();
      break;
    case 3:
      screen.print("\n");
      break;
    default:
      screen.setPosition(data.ConsumeIntegralInRange(0, kRows + 1),
                         data.ConsumeIntegralInRange(0, kCols + 1));
      screen.setColour(data.ConsumeIntegralInRange(0, 15));
      screen.outText(data.ConsumeRandomLengthString(48));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const Kind& k = kind(data.ConsumeIntegralInRange(0, 2));
  const kestrel::Glyphs& g = glyphs(data.ConsumeIntegralInRange(0, 2));
  const Size sz = kSizes[data.ConsumeIntegralInRange(0, 3)];
  Caps caps = k.caps;
  caps.lfReturns = data.ConsumeBool();
  if (data.ConsumeBool()) caps.xenl = !caps.xenl;
  if (data.ConsumeBool()) caps.bce = !caps.bce;
  const bool utf8 = &g == &glyphs(0);

  kestrel::Renderer renderer(caps, g);
  renderer.resize(sz.rows, sz.cols);
  Ecma48 term(sz.rows, sz.cols, caps.xenl, caps.bce, caps.lfReturns, utf8);
  kestrel::Screen screen;
  term.feed(renderer.frame(screen));
  shows(term, screen, k, g, sz, caps.xenl);
  for (int frames = 0; frames < 64 && data.remaining_bytes() > 0;) {
    switch (data.ConsumeIntegralInRange(0, 15)) {
      case 0:
        // After a resize or a continue: drawn anew.
        renderer.invalidate();
        break;
      case 1: {
        // Leaving, from where the last frame left off or from anywhere:
        // attributes off, the cursor below the drill screen.
        const bool cut = data.ConsumeBool();
        term.feed(cut ? renderer.rescue() : renderer.leave());
        check(term.fg() == -1 && term.bg() == -1 && term.plain());
        check(term.col() == 1);
        check(term.row() == (sz.rows == kRows ? kRows : kRows + 1));
        renderer.invalidate();
        term.feed(renderer.frame(screen));
        shows(term, screen, k, g, sz, caps.xenl);
        ++frames;
        break;
      }
      case 2:
      case 3:
      case 4:
        term.feed(renderer.frame(screen));
        shows(term, screen, k, g, sz, caps.xenl);
        ++frames;
        break;
      default:
        scribble(screen, data);
    }
  }
  term.feed(renderer.frame(screen));
  shows(term, screen, k, g, sz, caps.xenl);
  return 0;
}
