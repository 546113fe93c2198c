#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "console/screen.h"
#include "support/ecma48.h"
#include "support/scribble.h"
#include "support/shows.h"
#include "terminal/terminfo.h"

namespace kestrel {
namespace {

using testing::Ecma48;
using testing::Look;

// The terminal that `caps` describes, `rows` by `cols`.
Ecma48 terminalFor(const Caps& caps, int rows, int cols, bool utf8 = true) {
  return {rows, cols, caps.xenl, caps.bce, caps.lfReturns, utf8};
}

struct Config {
  const char* name;
  Caps caps;
  int rows, cols;
};

std::vector<Config> configs() {
  std::vector<Config> all;
  for (bool lf : {false, true}) {
    Caps xterm = terminalCaps("xterm-256color", -1);
    xterm.lfReturns = lf;
    Caps ecma = ecma48Caps();
    ecma.lfReturns = lf;
    all.push_back({lf ? "xterm onlcr" : "xterm", xterm, 30, 80});
    all.push_back({lf ? "xterm 40x25 onlcr" : "xterm 40x25", xterm, 25, 40});
    all.push_back({lf ? "ecma-48 onlcr" : "ecma-48", ecma, 30, 80});
    // Lower windows show the rows that fit: the usual 80x24, and the
    // lowest one a drill fits, just as wide.
    all.push_back({lf ? "xterm 80x24 onlcr" : "xterm 80x24", xterm, 24, 80});
    all.push_back({lf ? "ecma-48 40x16 onlcr" : "ecma-48 40x16", ecma, 16, 40});
  }
  return all;
}

// The terminal shows the screen: every cell on black, colour-0 cells
// and controls blank, the rest in its colour; the cursor at the
// screen's cursor.
void expectShows(const Ecma48& term, const Screen& screen, const Caps& caps,
                 const Glyphs& glyphs, const std::string& where) {
  const Look look{true, !caps.brightByBold};
  ASSERT_EQ(testing::mismatch(term, screen, glyphs, look), "") << where;
}

// Random drawing in the ways the drills draw: text in colours, marks
// hidden in colour 0, printing with scrolling, rubbing out, clearing
// now and then.
class Choices {
 public:
  explicit Choices(std::mt19937& rng) : rng_(rng) {}
  int pick(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
  }
  int step() { return pick(0, 9); }
  bool clears() { return pick(0, 5) == 0; }
  char character() { return kPool[pick(0, sizeof kPool - 2)]; }
  int row() { return pick(1, kRows); }
  int col() { return pick(1, kCols); }
  int colour() { return pick(0, 15); }
  // Mostly short, now and then longer than a row.
  std::string text() {
    std::string text;
    for (int n = pick(1, pick(0, 3) ? 3 : 45); n > 0; --n) text += character();
    return text;
  }

 private:
  static constexpr char kPool[] =
      "0123456789+-*()abcXYZ  \xab\xab\xb3\xc4\x01\xfe\x02\x03\x04\x05";
  std::mt19937& rng_;
};

void scribble(Screen& screen, std::mt19937& rng) {
  Choices choices(rng);
  for (int ops = choices.pick(1, 6); ops > 0; --ops)
    testing::scribble(screen, choices);
}

TEST(Renderer, ReplayedOutputShowsEveryFrame) {
  for (const char* codeset : {"UTF-8", "ANSI_X3.4-1968"}) {
    const Glyphs glyphs = glyphsFor(codeset);
    const bool utf8 = std::string(codeset) == "UTF-8";
    for (const Config& s : configs()) {
      const std::string where = std::string(s.name) + " " + codeset;
      Renderer renderer(s.caps, glyphs);
      renderer.resize(s.rows, s.cols);
      Ecma48 term = terminalFor(s.caps, s.rows, s.cols, utf8);
      std::mt19937 rng(7);
      Screen screen;
      for (int frame = 0; frame < 300; ++frame) {
        scribble(screen, rng);
        if (frame == 150) renderer.invalidate();  // as after a resize
        term.feed(renderer.frame(screen));
        expectShows(term, screen, s.caps, glyphs,
                    where + " frame " + std::to_string(frame));
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Terminals that show no colour: vt100 (no colours in terminfo), and
// terminals with colours under NO_COLOR.
std::vector<Config> colourlessConfigs() {
  std::vector<Config> all;
  for (bool lf : {false, true}) {
    Caps vt100 = terminalCaps("vt100", -1);
    vt100.lfReturns = lf;
    Caps xterm = withoutColours(terminalCaps("xterm-256color", -1));
    xterm.lfReturns = lf;
    Caps ecma = withoutColours(ecma48Caps());
    ecma.lfReturns = lf;
    all.push_back({lf ? "vt100 onlcr" : "vt100", vt100, 30, 80});
    all.push_back({lf ? "xterm no colour 40x25 onlcr" : "xterm no colour 40x25",
                   xterm, 25, 40});
    all.push_back(
        {lf ? "ecma-48 no colour onlcr" : "ecma-48 no colour", ecma, 30, 80});
    all.push_back({lf ? "vt100 40x20 onlcr" : "vt100 40x20", vt100, 20, 40});
  }
  return all;
}

// Without colours the terminal shows the screen in attributes: not a
// single colour sequence; the marks (red and green) in reverse video,
// the result digits (blue) in bold, all else plain, blanks without any
// attribute, so that a hidden mark stays blank.
Look withoutColour() {
  Look look{false, false};
  for (int colour = 1; colour < 16; ++colour) {
    const int pc = colour & 7;
    look.standIn[colour] = {pc == 1, pc == 2 || pc == 4, false};
  }
  return look;
}

TEST(Renderer, ReplayedOutputWithoutColourShowsEveryFrame) {
  const Glyphs glyphs = glyphsFor("UTF-8");
  for (const Config& s : colourlessConfigs()) {
    Renderer renderer(s.caps, glyphs);
    renderer.resize(s.rows, s.cols);
    Ecma48 term = terminalFor(s.caps, s.rows, s.cols);
    std::mt19937 rng(11);
    Screen screen;
    for (int frame = 0; frame < 300; ++frame) {
      scribble(screen, rng);
      if (frame == 150) renderer.invalidate();
      term.feed(renderer.frame(screen));
      ASSERT_EQ(testing::mismatch(term, screen, glyphs, withoutColour()), "")
          << s.name << " frame " << frame;
      if (HasFatalFailure()) return;
    }
  }
}

TEST(Renderer, MarksStandApartWithoutColour) {
  Caps noReverse = terminalCaps("vt100", -1);
  noReverse.reverse.clear();
  noReverse = withoutColours(noReverse);
  struct Case {
    const char* name;
    Caps caps;
    bool reverseMarks;  // else bold marks and plain result digits
  };
  const Case cases[] = {
      {"vt100", terminalCaps("vt100", -1), true},
      {"xterm-256color under NO_COLOR",
       withoutColours(terminalCaps("xterm-256color", -1)), true},
      {"no reverse video", noReverse, false},
  };
  for (const Case& c : cases) {
    Renderer renderer(c.caps, glyphsFor("UTF-8"));
    renderer.resize(30, 80);
    Ecma48 term = terminalFor(c.caps, 30, 80);
    Screen screen;
    auto paint = [&](int row, int col, int colour, const char* text) {
      screen.setPosition(row, col);
      screen.setColour(colour);
      screen.outText(text);
    };
    paint(12, 10, 3, "1");  // the number as typed
    paint(12, 15, 3, "2");
    paint(12, 5, 4, "0");  // red marks
    paint(12, 17, 4, "+");
    paint(13, 15, 2, "1");  // a green carry mark
    paint(15, 15, 1, "6");  // a result digit
    term.feed(renderer.frame(screen));
    paint(12, 17, 0, "+");  // the plus hidden
    term.feed(renderer.frame(screen));

    EXPECT_FALSE(term.sawColour()) << c.name;
    const Ecma48::Cell& typed = term.at(12, 10);
    EXPECT_FALSE(typed.bold || typed.reverse || typed.underline) << c.name;
    for (const Ecma48::Cell* mark : {&term.at(12, 5), &term.at(13, 15)}) {
      EXPECT_EQ(mark->reverse, c.reverseMarks) << c.name;
      EXPECT_EQ(mark->bold, !c.reverseMarks) << c.name;
    }
    EXPECT_EQ(term.at(15, 15).glyph, "6") << c.name;
    EXPECT_EQ(term.at(15, 15).bold, c.reverseMarks) << c.name;
    const Ecma48::Cell& hidden = term.at(12, 17);
    EXPECT_EQ(hidden.glyph, " ") << c.name;
    EXPECT_FALSE(hidden.reverse || hidden.bold) << c.name;
  }
}

// The notice must say the size needed in full whatever the width, with
// no word cut at the window's edge.
TEST(Renderer, SmallWindowNoticeAlwaysSaysTheSize) {
  const Caps caps = terminalCaps("xterm-256color", -1);
  for (int rows : {3, 15}) {
    for (int cols = 5; cols <= 39; ++cols) {
      Renderer renderer(caps, glyphsFor("UTF-8"));
      renderer.resize(rows, cols);
      Ecma48 term = terminalFor(caps, rows, cols);
      const std::string text = smallWindowText(cols);
      term.feed(renderer.notice(text));
      std::string shown;
      for (int r = 1; r <= rows; ++r) {
        std::string line;
        for (int c = 1; c <= cols; ++c) line += term.at(r, c).glyph;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) shown += (shown.empty() ? "" : " ") + line;
      }
      const std::string where =
          std::to_string(cols) + "x" + std::to_string(rows) + ": " + shown;
      EXPECT_TRUE(shown.find("40x16") != std::string::npos ||
                  shown.find("40 columns by 16 rows") != std::string::npos)
          << where;
      // What shows is the end of the text, word for word.
      ASSERT_GE(text.size(), shown.size()) << where;
      EXPECT_EQ(text.substr(text.size() - shown.size()), shown) << where;
    }
  }
}

// The notice breaks between words, and only where the next word would
// not fit: in 34 columns it fills one row exactly, in 33 it needs two.
TEST(Renderer, SmallWindowNoticeBreaksOnlyWhereAWordWouldNotFit) {
  const Caps caps = terminalCaps("xterm-256color", -1);
  const struct {
    int cols;
    std::vector<std::string> rows;
  } cases[] = {
      {33, {"Please enlarge the window to", "40x16"}},
      {34, {"Please enlarge the window to 40x16"}},
  };
  for (const auto& c : cases) {
    Renderer renderer(caps, glyphsFor("UTF-8"));
    renderer.resize(10, c.cols);
    Ecma48 term = terminalFor(caps, 10, c.cols);
    term.feed(renderer.notice(smallWindowText(c.cols)));
    std::vector<std::string> shown;
    for (int r = 1; r <= 10; ++r) {
      std::string line;
      for (int col = 1; col <= c.cols; ++col) line += term.at(r, col).glyph;
      line.erase(line.find_last_not_of(' ') + 1);
      if (!line.empty()) shown.push_back(line);
    }
    EXPECT_EQ(shown, c.rows) << c.cols << " columns";
  }
}

class RendererXterm : public ::testing::Test {
 protected:
  RendererXterm()
      : caps_(terminalCaps("xterm-256color", -1)),
        glyphs_(glyphsFor("UTF-8")),
        renderer_(caps_, glyphs_),
        term_(terminalFor(caps_, 30, 80)) {
    renderer_.resize(30, 80);
    screen_.setPosition(12, 10);
    screen_.setColour(3);
    screen_.outText("1    2    3");
    screen_.setPosition(5, 1);
    screen_.setColour(7);
    screen_.outText("add the neighbour");
    term_.feed(renderer_.frame(screen_));
  }

  Caps caps_;
  Glyphs glyphs_;
  Renderer renderer_;
  Ecma48 term_;
  Screen screen_;
};

TEST_F(RendererXterm, WritesOnlyWhatChanged) {
  EXPECT_EQ(renderer_.frame(screen_), "");

  screen_.setPosition(15, 20);
  screen_.setColour(1);
  screen_.outText("7");
  const std::string out = renderer_.frame(screen_);
  term_.feed(out);
  expectShows(term_, screen_, caps_, glyphs_, "one digit");
  // A move there, a colour, the digit: no more than an absolute move
  // would take, and no clearing.
  EXPECT_LE(out.size(), std::string("\x1b[15;20H\x1b[34m7").size()) << out;
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
}

TEST_F(RendererXterm, HiddenMarkIsWrittenAsABlank) {
  screen_.setPosition(12, 37);
  screen_.setColour(4);
  screen_.outText("+");
  term_.feed(renderer_.frame(screen_));
  ASSERT_EQ(term_.at(12, 37).glyph, "+");

  screen_.setPosition(12, 37);
  screen_.setColour(0);
  screen_.outText("+");
  term_.feed(renderer_.frame(screen_));
  EXPECT_EQ(term_.at(12, 37).glyph, " ");
}

TEST(Renderer, HiddenMarkNeverShowsWithoutColours) {
  Caps caps = ecma48Caps();
  caps.fg = {};
  caps.bgBlack.clear();
  caps.brightByBold = false;
  Renderer renderer(caps, glyphsFor("UTF-8"));
  Screen screen;
  screen.setPosition(12, 5);
  screen.setColour(0);
  screen.outText("0+X");
  screen.setPosition(3, 3);
  screen.setColour(2);
  screen.outText("ok");
  const std::string out = renderer.frame(screen);
  EXPECT_EQ(out.find('X'), std::string::npos) << out;
  EXPECT_NE(out.find("ok"), std::string::npos) << out;
}

TEST(Renderer, HalfSignInEachCharset) {
  struct Case {
    const char* codeset;
    std::string half;
  };
  const Case cases[] = {
      {"UTF-8", "\xc2\xbd"},
      {"utf8", "\xc2\xbd"},
      {"ISO-8859-1", "\xbd"},
      {"ISO-8859-15", "/"},  // has oe where Latin-1 has the half sign
      {"ANSI_X3.4-1968", "/"},
      {"no such charset", "/"},
      {"GB18030", "/"},  // its half sign takes four bytes
  };
  for (const Case& c : cases) {
    const Glyphs glyphs = glyphsFor(c.codeset);
    EXPECT_EQ(glyphs[171], c.half) << c.codeset;
    for (int code = 0; code < 256; ++code) {
      // One cell each: a single byte outside UTF-8, and no control.
      const std::string& g = glyphs[code];
      ASSERT_FALSE(g.empty());
      if (c.half.size() == 1) {
        EXPECT_EQ(g.size(), 1u) << c.codeset << " " << code;
      }
      EXPECT_GE(static_cast<unsigned char>(g[0]), 0x20) << code;
    }
  }
}

TEST(Renderer, HalfSignReachesTheTerminalInUtf8) {
  const Glyphs glyphs = glyphsFor("UTF-8");
  Renderer renderer(ecma48Caps(), glyphs);
  Screen screen;
  screen.setPosition(12, 9);
  screen.setColour(4);
  screen.outText("\u00bd");
  Ecma48 term = terminalFor(ecma48Caps(), 30, 80);
  term.feed(renderer.frame(screen));
  EXPECT_EQ(term.at(12, 9).glyph, "\xc2\xbd");  // the half sign
}

// Each character as the charset can show it: in UTF-8 every letter of
// the alphabetic scripts, and a wide character in its two cells;
// elsewhere the code page's glyphs, today's bytes, and '?' for the
// rest, one in each cell of a wide character. A character that takes no
// cell of its own (a combining mark, a control) is a '?' too, so the
// terminal's cursor stays where the screen has it.
TEST(Renderer, EveryCharacterInEachCharset) {
  const std::u32string chars =
      U"Z\u00e4\u0142\u0457\u00bd\u0301\u4e2d\u009b\uFFFD";
  struct Case {
    const char* codeset;
    std::vector<std::string> glyphs;
  };
  const Case cases[] = {
      {"UTF-8",
       {"Z", "\u00e4", "\u0142", "\u0457", "\u00bd", "?", "\u4e2d", "", "?",
        "\uFFFD"}},
      {"ISO-8859-1", {"Z", "\xe4", "?", "?", "\xbd", "?", "?", "?", "?", "?"}},
      {"ANSI_X3.4-1968", {"Z", "a", "?", "?", "/", "?", "?", "?", "?", "?"}},
  };
  const Caps caps = terminalCaps("xterm-256color", -1);
  for (const Case& c : cases) {
    const Glyphs glyphs = glyphsFor(c.codeset);
    Renderer renderer(caps, glyphs);
    renderer.resize(30, 80);
    Ecma48 term = terminalFor(caps, 30, 80, glyphs.unicode());
    Screen screen;
    screen.setPosition(1, 1);
    screen.print(chars);
    screen.setPosition(12, 36);
    screen.setColour(kRed);
    screen.outText(chars);  // wrapping onto the next row
    term.feed(renderer.frame(screen));
    expectShows(term, screen, caps, glyphs, c.codeset);
    for (std::size_t i = 0; i < c.glyphs.size(); ++i) {
      EXPECT_EQ(term.at(1, 1 + static_cast<int>(i)).glyph, c.glyphs[i])
          << c.codeset << " " << i;
    }
  }
}

// Texts of ASCII and the half sign are written as ever: the same bytes
// through the code page's glyphs in every charset that has them.
TEST(Renderer, AsciiAndTheHalfSignAreTheCodePagesBytes) {
  const Caps caps = terminalCaps("xterm-256color", -1);
  Screen screen;
  screen.setPosition(1, 1);
  screen.print("add the neighbour");
  screen.setPosition(12, 9);
  screen.setColour(kRed);
  screen.outText(U"+\u00bd");
  for (const char* codeset : {"UTF-8", "ISO-8859-1"}) {
    const Glyphs glyphs = glyphsFor(codeset);
    // The same painted by code, as the rules paint (171 the half sign).
    Screen codes;
    codes.setPosition(1, 1);
    codes.print("add the neighbour");
    codes.setPosition(12, 9);
    codes.setColour(kRed);
    codes.outText(std::u32string{U'+', fromCodePage(171)});
    EXPECT_EQ(Renderer(caps, glyphs).frame(screen),
              Renderer(caps, glyphs).frame(codes))
        << codeset;
    EXPECT_NE(Renderer(caps, glyphs).frame(screen).find(glyphs[171]),
              std::string::npos)
        << codeset;
  }
}

// The notice's words wrap by columns, not bytes: a wide character takes
// two (in a charset without it, a '?' and room to spare), and a mark of
// no width none (left out where it cannot join its letter).
TEST(Renderer, NoticeCountsColumns) {
  struct Case {
    const char* codeset;
    const char* text;
    std::vector<std::string> first;  // the first row's glyphs
    const char* next;                // the second row's first glyph
  };
  const Case cases[] = {
      // "Fenster größer" is 14 characters, 16 bytes: it fills the row.
      {"UTF-8",
       "Fenster gr\u00f6\u00dfer machen",
       {"F", "e", "n", "s", "t", "e", "r", " ", "g", "r", "\u00f6", "\u00df",
        "e", "r"},
       "m"},
      {"UTF-8",
       "\u8bf7\u628a\u7a97\u53e3\u653e\u5927\u5230\u81f3\u5c11",
       {"\u8bf7", "", "\u628a", "", "\u7a97", "", "\u53e3", "", "\u653e", "",
        "\u5927", "", "\u5230", ""},
       "\u81f3"},
      {"ANSI_X3.4-1968",
       "\u8bf7\u628a\u7a97\u53e3\u653e\u5927\u5230e\u0301 ab",
       {"?", "?", "?", "?", "?", "?", "?", " ", " ", " ", " ", " ", " ", " "},
       "e"},
  };
  const Caps caps = terminalCaps("xterm-256color", -1);
  for (const Case& c : cases) {
    const Glyphs glyphs = glyphsFor(c.codeset);
    Renderer renderer(caps, glyphs);
    renderer.resize(10, 14);
    Ecma48 term = terminalFor(caps, 10, 14, glyphs.unicode());
    term.feed(renderer.notice(c.text));
    for (int col = 1; col <= 14; ++col) {
      EXPECT_EQ(term.at(1, col).glyph, c.first[col - 1])
          << c.text << " column " << col;
    }
    EXPECT_EQ(term.at(2, 1).glyph, c.next) << c.text;
  }
}

// Output that is no terminal (a pipe, a log) may end on a terminal whose
// line feed returns to column 1 or on one whose does not: the same bytes
// must show every frame on both, and leave the cursor below the drill.
TEST(Renderer, UnknownLineFeedShowsTheSameEitherWay) {
  const Glyphs glyphs = glyphsFor("UTF-8");
  for (const Config& s : configs()) {
    if (s.caps.lfReturns) continue;  // the line feed is what is unknown
    Renderer renderer(s.caps, glyphs);
    renderer.lineFeedUnknown();
    renderer.resize(s.rows, s.cols);
    Ecma48 plain(s.rows, s.cols, s.caps.xenl, s.caps.bce, false, true);
    Ecma48 returns(s.rows, s.cols, s.caps.xenl, s.caps.bce, true, true);
    std::mt19937 rng(11);
    Screen screen;
    for (int frame = 0; frame < 300; ++frame) {
      scribble(screen, rng);
      const std::string bytes = renderer.frame(screen);
      plain.feed(bytes);
      returns.feed(bytes);
      const std::string where =
          std::string(s.name) + " frame " + std::to_string(frame);
      expectShows(plain, screen, s.caps, glyphs, where + " plain");
      expectShows(returns, screen, s.caps, glyphs, where + " returns");
      if (HasFatalFailure()) return;
    }
    const std::string leave = renderer.leave();
    plain.feed(leave);
    returns.feed(leave);
    EXPECT_EQ(plain.row(), returns.row()) << s.name;
    EXPECT_EQ(plain.col(), 1) << s.name;
    EXPECT_EQ(returns.col(), 1) << s.name;
  }
}

TEST(Renderer, LeavesTheCursorBelowTheDrillScreen) {
  // A window higher than the drill screen: on row 26. One of 17 to 25
  // rows: on the row below the rows a drill uses, with no scroll. One of
  // 16 rows has no row below: its last row's line feed makes one.
  struct Case {
    int rows, below;
    bool scrolled;
  };
  for (const Case c :
       {Case{16, 16, true}, Case{17, 17, false}, Case{20, 17, false},
        Case{24, 17, false}, Case{25, 17, false}, Case{30, 26, false}}) {
    Caps caps = terminalCaps("xterm-256color", -1);
    Renderer renderer(caps, glyphsFor("UTF-8"));
    renderer.resize(c.rows, 80);
    Ecma48 term = terminalFor(caps, c.rows, 80);
    Screen screen;
    screen.setPosition(1, 1);
    screen.setColour(2);
    screen.outText("top");
    screen.setPosition(12, 1);
    screen.outText("middle");
    screen.setPosition(15, 1);
    screen.outText("bottom");
    screen.setPosition(16, 10);
    term.feed(renderer.frame(screen) + renderer.leave());
    // The drill screen stays, the cursor on column 1 below it, colours
    // back to the terminal's own.
    const int shift = c.scrolled ? 1 : 0;
    EXPECT_EQ(term.row(), c.below) << c.rows;
    EXPECT_EQ(term.col(), 1) << c.rows;
    EXPECT_EQ(term.at(12 - shift, 1).glyph, "m") << c.rows;
    EXPECT_EQ(term.at(15 - shift, 1).glyph, "b") << c.rows;
    EXPECT_EQ(term.at(1, 1).glyph, c.scrolled ? " " : "t") << c.rows;
    EXPECT_EQ(term.fg(), -1);
    EXPECT_EQ(term.bg(), -1);
    EXPECT_EQ(term.at(term.row(), 1).bg, -1) << c.rows;

    // From wherever the cursor was left, as after output cut short.
    renderer.invalidate();
    term.feed(renderer.frame(screen) + "\x1b[7;33H\x1b[35m" +
              renderer.rescue());
    EXPECT_EQ(term.row(), c.below) << c.rows;
    EXPECT_EQ(term.col(), 1) << c.rows;
    EXPECT_EQ(term.fg(), -1);
    EXPECT_EQ(term.bg(), -1);
  }
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// A long paste echoes key after key, each a frame of one cell; such a
// frame must cost about its change, not a whole redraw.
TEST(Renderer, ManySmallFramesAreCheap) {
  Renderer renderer(terminalCaps("xterm-256color", -1), glyphsFor("UTF-8"));
  renderer.resize(30, 80);
  Screen screen;
  for (int row = 1; row <= kRows; ++row) {
    screen.setPosition(row, 1);
    screen.setColour(1 + row % 15);
    screen.outText("0123456789012345678901234567890123456789");
  }
  screen.setPosition(3, 1);
  renderer.frame(screen);
  const auto start = std::chrono::steady_clock::now();
  size_t bytes = 0;
  for (int i = 0; i < 100000; ++i) {
    screen.print(i % 2 ? "7" : "\n");
    if (screen.cursorRow() > 8) screen.setPosition(3, 1);
    bytes += renderer.frame(screen).size();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  EXPECT_LT(bytes, 100000u * 12);
  // A full redraw's worth each took seconds even optimised; the
  // sanitizers slow everything down some ten times.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
  const double bound = 10.0;
#else
  const double bound = 2.0;
#endif
  EXPECT_LT(seconds, bound) << "100,000 frames of one cell";
}

}  // namespace
}  // namespace kestrel
