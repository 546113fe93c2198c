// The renderer: random drawing on the screen model, a frame now and
// then, for several terminals (xterm from terminfo, the ECMA-48
// fallback, one without colours; with and without back colour erase,
// the late wrap and ONLCR) and charsets, with texts of code page bytes
// and of UTF-8. The bytes go through a terminal written apart from the
// renderer, and after every frame it must show the frame: each glyph,
// its colour on black, and the cursor; outside the drill screen,
// nothing of the program's.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "console/charset.h"
#include "console/screen.h"
#include "support/ecma48.h"
#include "support/scribble.h"
#include "support/shows.h"
#include "terminal/caps.h"
#include "terminal/glyphs.h"
#include "terminal/renderer.h"
#include "terminal/terminfo.h"

namespace {

using kestrel::Caps;
using kestrel::kCols;
using kestrel::kRows;
using kestrel::kRowsInUse;
using kestrel::testing::Ecma48;
using kestrel::testing::Look;

void check(bool ok) {
  if (!ok) std::abort();
}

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
// Lower than the drill screen too: those show the rows that fit.
constexpr Size kSizes[] = {{30, 80}, {25, 40}, {25, 80}, {30, 40},
                           {24, 80}, {16, 40}, {20, 41}};

// The attributes each colour stands in as, without colours.
Look lookOf(const Kind& k) {
  Look look{k.colours, k.sixteen};
  for (int colour = 0; colour < 16; ++colour) {
    const std::string& attr = k.caps.attr[colour];
    const bool on = !attr.empty();
    look.standIn[colour] = {on && attr == k.caps.bold,
                            on && attr == k.caps.reverse,
                            on && attr == k.caps.underline};
  }
  return look;
}

void shows(const Ecma48& term, const kestrel::Screen& screen,
           const kestrel::Glyphs& g, const Look& look) {
  const std::string wrong = kestrel::testing::mismatch(term, screen, g, look);
  if (!wrong.empty()) {
    std::fprintf(stderr, "the terminal does not show the frame: %s\n",
                 wrong.c_str());
    std::abort();
  }
}

// Drawing as the drills and the console do it, at places off the drill
// screen too.
struct Choices {
  FuzzedDataProvider& data;
  int step() { return data.ConsumeIntegralInRange(0, 6); }
  static bool clears() { return true; }
  char character() { return data.ConsumeIntegral<char>(); }
  int row() { return data.ConsumeIntegralInRange(0, kRows + 1); }
  int col() { return data.ConsumeIntegralInRange(0, kCols + 1); }
  int colour() { return data.ConsumeIntegralInRange(0, 15); }
  std::string text() { return data.ConsumeRandomLengthString(48); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  Choices choices{data};
  const Kind& k = kind(data.ConsumeIntegralInRange(0, 2));
  const kestrel::Glyphs& g = glyphs(data.ConsumeIntegralInRange(0, 2));
  const Size sz =
      kSizes[data.ConsumeIntegralInRange<size_t>(0, std::size(kSizes) - 1)];
  Caps caps = k.caps;
  caps.lfReturns = data.ConsumeBool();
  if (data.ConsumeBool()) caps.xenl = !caps.xenl;
  if (data.ConsumeBool()) caps.bce = !caps.bce;
  const bool utf8 = &g == &glyphs(0);
  const Look look = lookOf(k);

  kestrel::Renderer renderer(caps, g);
  // Output whose line feed is unknown must show right on the terminal
  // whatever its line feed does.
  if (data.ConsumeBool()) renderer.lineFeedUnknown();
  renderer.resize(sz.rows, sz.cols);
  Ecma48 term(sz.rows, sz.cols, caps.xenl, caps.bce, caps.lfReturns, utf8);
  kestrel::Screen screen;
  term.feed(renderer.frame(screen));
  shows(term, screen, g, look);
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
        // Row 26 below a whole drill screen, else the row below the
        // rows a drill uses, else the last row.
        check(term.row() == (sz.rows > kRows        ? kRows + 1
                             : sz.rows > kRowsInUse ? kRowsInUse + 1
                                                    : sz.rows));
        renderer.invalidate();
        term.feed(renderer.frame(screen));
        shows(term, screen, g, look);
        ++frames;
        break;
      }
      case 2:
      case 3:
      case 4:
        term.feed(renderer.frame(screen));
        shows(term, screen, g, look);
        ++frames;
        break;
      case 5: {
        // A text as the console paints it, from UTF-8: any code point,
        // those that take no cell or two among them, and malformed
        // bytes.
        screen.setPosition(choices.row(), choices.col());
        screen.setColour(choices.colour());
        const std::string text = data.ConsumeRandomLengthString(48);
        if (data.ConsumeBool()) {
          screen.outText(kestrel::decodeUtf8(text));
        } else {
          screen.print(kestrel::decodeUtf8(text));
        }
        break;
      }
      default:
        kestrel::testing::scribble(screen, choices);
    }
  }
  term.feed(renderer.frame(screen));
  shows(term, screen, g, look);
  return 0;
}
