#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "console/screen.h"
#include "terminal/terminfo.h"

namespace kestrel {
namespace {

// A small ECMA-48 terminal: enough of one to replay what the renderer
// writes and see what a real terminal would show. Anything it does not
// know fails the test.
class Emulator {
 public:
  struct Cell {
    char32_t ch = ' ';
    int fg = -1, bg = -1;  // -1: the terminal's default
    bool bold = false, reverse = false, underline = false;
  };

  Emulator(int rows, int cols, bool lfReturns, bool bce)
      : rows_(rows),
        cols_(cols),
        lfReturns_(lfReturns),
        bce_(bce),
        cells_(rows, std::vector<Cell>(cols)) {
    // Whatever was there before the program: never to be seen again.
    for (auto& row : cells_) row.assign(cols, Cell{'#', 3, 5, true, true});
  }

  void feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }

  const Cell& at(int row, int col) const { return cells_[row - 1][col - 1]; }
  int row() const { return row_ + 1; }
  int col() const { return col_ + 1; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  // Any SGR that sets a colour, the default ones included, was seen.
  bool sawColour() const { return sawColour_; }

 private:
  size_t step(const std::string& s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == 0x1b) return escape(s, i + 1);
    if (b == '\r') {
      col_ = 0;
      wrap_ = false;
    } else if (b == '\n') {
      down();
      if (lfReturns_) col_ = 0;
    } else if (b == '\b') {
      if (col_ > 0) --col_;
      wrap_ = false;
    } else if (b == 0x0f) {
      // SI, the G0 character set (ASCII): part of vt100's sgr0.
    } else if (b < 0x20 || b == 0x7f) {
      ADD_FAILURE() << "control byte " << int(b);
    } else {
      return putUtf8(s, i);
    }
    return i + 1;
  }

  // Puts the UTF-8 character that starts at s[i]; returns where the
  // next one starts.
  size_t putUtf8(const std::string& s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
    char32_t ch = extra ? b & (0x3f >> extra) : b;
    for (int k = 1; k <= extra && i + k < s.size(); ++k)
      ch = (ch << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    put(ch);
    return i + 1 + extra;
  }

  void put(char32_t ch) {
    if (wrap_) {
      col_ = 0;
      down();
    }
    cells_[row_][col_] = Cell{ch, fg_, bg_, bold_, reverse_, underline_};
    if (col_ == cols_ - 1) {
      wrap_ = true;
    } else {
      ++col_;
    }
  }

  void down() {
    wrap_ = false;
    if (row_ < rows_ - 1) {
      ++row_;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.push_back(std::vector<Cell>(cols_, blank()));
  }

  Cell blank() const { return Cell{' ', -1, bce_ ? bg_ : -1, false}; }

  size_t escape(const std::string& s, size_t i) {
    if (i >= s.size()) {
      ADD_FAILURE() << "ESC at the end";
      return i;
    }
    if (s[i] == '(') return i + 2;  // character set: ASCII
    if (s[i] != '[') {
      ADD_FAILURE() << "ESC " << s[i];
      return i + 1;
    }
    ++i;
    bool priv = i < s.size() && s[i] == '?';
    if (priv) ++i;
    std::vector<int> p;
    std::string num;
    for (; i < s.size() && (std::isdigit(s[i]) || s[i] == ';'); ++i) {
      if (s[i] == ';') {
        p.push_back(num.empty() ? 0 : std::stoi(num));
        num.clear();
      } else {
        num += s[i];
      }
    }
    p.push_back(num.empty() ? 0 : std::stoi(num));
    if (i >= s.size()) {
      ADD_FAILURE() << "unfinished CSI";
      return i;
    }
    const char final = s[i];
    if (!priv) csi(final, p);
    return i + 1;
  }

  void csi(char final, const std::vector<int>& p) {
    const int n = std::max(p[0], 1);
    wrap_ = false;
    switch (final) {
      case 'H':
        row_ = std::clamp(n, 1, rows_) - 1;
        col_ = std::clamp(p.size() > 1 ? std::max(p[1], 1) : 1, 1, cols_) - 1;
        break;
      case 'A':
        row_ = std::max(row_ - n, 0);
        break;
      case 'B':
        row_ = std::min(row_ + n, rows_ - 1);
        break;
      case 'C':
        col_ = std::min(col_ + n, cols_ - 1);
        break;
      case 'D':
        col_ = std::max(col_ - n, 0);
        break;
      case 'G':
      case '`':
        col_ = std::min(n, cols_) - 1;
        break;
      case 'd':
        row_ = std::min(n, rows_) - 1;
        break;
      case 'J':
        // 2: the whole screen; 0: from the cursor on (after a home).
        if (p[0] == 0) {
          EXPECT_EQ(row_ + col_, 0) << "ED 0 away from home";
        } else {
          EXPECT_EQ(p[0], 2);
        }
        for (auto& row : cells_) row.assign(cols_, blank());
        break;
      case 'K':
        for (int c = col_; c < cols_; ++c) cells_[row_][c] = blank();
        break;
      case 'X':
        for (int c = col_; c < std::min(cols_, col_ + n); ++c)
          cells_[row_][c] = blank();
        break;
      case 'm':
        sgr(p);
        break;
      default:
        ADD_FAILURE() << "CSI " << final;
    }
  }

  void sgr(const std::vector<int>& p) {
    for (size_t k = 0; k < p.size(); ++k) {
      const int v = p[k];
      if ((v >= 30 && v <= 49) || (v >= 90 && v <= 107)) sawColour_ = true;
      if (v == 0) {
        fg_ = bg_ = -1;
        bold_ = reverse_ = underline_ = false;
      } else if (v == 1) {
        bold_ = true;
      } else if (v == 4) {
        underline_ = true;
      } else if (v == 7) {
        reverse_ = true;
      } else if (v >= 30 && v <= 37) {
        fg_ = v - 30;
      } else if (v >= 90 && v <= 97) {
        fg_ = v - 90 + 8;
      } else if (v >= 40 && v <= 47) {
        bg_ = v - 40;
      } else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
        (v == 38 ? fg_ : bg_) = p[k + 2];
        k += 2;
      } else {
        ADD_FAILURE() << "SGR " << v;
      }
    }
  }

  int rows_, cols_;
  bool lfReturns_, bce_;
  std::vector<std::vector<Cell>> cells_;
  int row_ = 0, col_ = 0;
  bool wrap_ = false;  // the last column was written
  int fg_ = -1, bg_ = -1;
  bool bold_ = false, reverse_ = false, underline_ = false;
  bool sawColour_ = false;
};

char32_t unicodeOf(unsigned char code, const Glyphs& glyphs) {
  Emulator e(1, 2, false, false);
  e.feed(glyphs[code]);
  return e.at(1, 1).ch;
}

constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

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
  }
  return all;
}

// The terminal shows the screen: every cell on black, colour-0 cells
// and controls blank, the rest in its colour; the cursor at the
// screen's cursor.
void expectShows(const Emulator& term, const Screen& screen, const Caps& caps,
                 const Glyphs& glyphs, const std::string& where) {
  const bool sixteen = !caps.brightByBold;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const Cell& want = screen.at(r, c);
      const Emulator::Cell& got = term.at(r, c);
      const int colour = want.colour & 15;
      const bool blank = colour == 0 || glyphs[want.ch] == " ";
      ASSERT_EQ(got.bg, 0) << where << " at " << r << "," << c;
      if (blank) {
        ASSERT_EQ(got.ch, U' ') << where << " at " << r << "," << c;
        continue;
      }
      ASSERT_EQ(got.ch, unicodeOf(want.ch, glyphs))
          << where << " at " << r << "," << c;
      const int fg = kAnsi[colour & 7] + (sixteen ? colour & 8 : 0);
      ASSERT_EQ(got.fg, fg) << where << " at " << r << "," << c;
      if (!sixteen) {
        ASSERT_EQ(got.bold, colour >= 8) << where;
      }
    }
  }
  // Outside the drill screen the terminal keeps its own colours.
  if (term.cols() > kCols) {
    ASSERT_EQ(term.at(1, kCols + 1).bg, -1) << where;
  }
  if (term.rows() > kRows) {
    ASSERT_EQ(term.at(kRows + 1, 1).bg, -1) << where;
  }
  EXPECT_EQ(term.row(), screen.cursorRow()) << where;
  EXPECT_EQ(term.col(), screen.cursorCol()) << where;
}

// Random drawing in the ways the drills draw: text in colours, marks
// hidden in colour 0, printing with scrolling, rubbing out, clearing.
void scribble(Screen& screen, std::mt19937& rng) {
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  const std::string pool = "0123456789+-*()abcXYZ  \xab\xab\xb3\xc4\x01\xfe";
  for (int ops = pick(1, 6); ops > 0; --ops) {
    switch (pick(0, 9)) {
      case 0:
        if (pick(0, 5) == 0) screen.clear();
        break;
      case 1:
        screen.print(
            std::string(1, pool[pick(0, static_cast<int>(pool.size()) - 1)]));
        break;
      case 2:
        screen.rubOut();
        break;
      case 3:
        screen.print("\n");
        break;
      default: {
        screen.setPosition(pick(1, kRows), pick(1, kCols));
        screen.setColour(pick(0, 15));
        std::string text;
        for (int n = pick(1, pick(0, 3) ? 3 : 45); n > 0; --n)
          text += pool[pick(0, static_cast<int>(pool.size()) - 1)];
        screen.outText(text);
      }
    }
  }
}

TEST(Renderer, ReplayedOutputShowsEveryFrame) {
  for (const char* codeset : {"UTF-8", "ANSI_X3.4-1968"}) {
    const Glyphs glyphs = glyphsFor(codeset);
    for (const Config& s : configs()) {
      const std::string where = std::string(s.name) + " " + codeset;
      Renderer renderer(s.caps, glyphs);
      renderer.resize(s.rows, s.cols);
      Emulator term(s.rows, s.cols, s.caps.lfReturns, s.caps.bce);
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
  }
  return all;
}

// Without colours the terminal shows the screen in attributes: not a
// single colour sequence; the marks (red and green) in reverse video,
// the result digits (blue) in bold, all else plain, blanks without any
// attribute, so that a hidden mark stays blank.
void expectShowsWithoutColour(const Emulator& term, const Screen& screen,
                              const Glyphs& glyphs, const std::string& where) {
  ASSERT_FALSE(term.sawColour()) << where;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const Cell& want = screen.at(r, c);
      const Emulator::Cell& got = term.at(r, c);
      const int colour = want.colour & 7;
      const bool blank = (want.colour & 15) == 0 || glyphs[want.ch] == " ";
      const std::string at =
          where + " at " + std::to_string(r) + "," + std::to_string(c);
      ASSERT_EQ(got.ch, blank ? U' ' : unicodeOf(want.ch, glyphs)) << at;
      ASSERT_EQ(got.reverse, !blank && (colour == 2 || colour == 4)) << at;
      ASSERT_EQ(got.bold, !blank && colour == 1) << at;
      ASSERT_FALSE(got.underline) << at;
      ASSERT_EQ(got.fg, -1) << at;
      ASSERT_EQ(got.bg, -1) << at;
    }
  }
  EXPECT_EQ(term.row(), screen.cursorRow()) << where;
  EXPECT_EQ(term.col(), screen.cursorCol()) << where;
}

TEST(Renderer, ReplayedOutputWithoutColourShowsEveryFrame) {
  const Glyphs glyphs = glyphsFor("UTF-8");
  for (const Config& s : colourlessConfigs()) {
    Renderer renderer(s.caps, glyphs);
    renderer.resize(s.rows, s.cols);
    Emulator term(s.rows, s.cols, s.caps.lfReturns, s.caps.bce);
    std::mt19937 rng(11);
    Screen screen;
    for (int frame = 0; frame < 300; ++frame) {
      scribble(screen, rng);
      if (frame == 150) renderer.invalidate();
      term.feed(renderer.frame(screen));
      expectShowsWithoutColour(
          term, screen, glyphs,
          std::string(s.name) + " frame " + std::to_string(frame));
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
    Emulator term(30, 80, false, c.caps.bce);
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
    const Emulator::Cell& typed = term.at(12, 10);
    EXPECT_FALSE(typed.bold || typed.reverse || typed.underline) << c.name;
    for (const Emulator::Cell* mark : {&term.at(12, 5), &term.at(13, 15)}) {
      EXPECT_EQ(mark->reverse, c.reverseMarks) << c.name;
      EXPECT_EQ(mark->bold, !c.reverseMarks) << c.name;
    }
    EXPECT_EQ(term.at(15, 15).ch, U'6') << c.name;
    EXPECT_EQ(term.at(15, 15).bold, c.reverseMarks) << c.name;
    const Emulator::Cell& hidden = term.at(12, 17);
    EXPECT_EQ(hidden.ch, U' ') << c.name;
    EXPECT_FALSE(hidden.reverse || hidden.bold) << c.name;
  }
}

// The notice must say the size needed in full whatever the width, with
// no word cut at the window's edge.
TEST(Renderer, SmallWindowNoticeAlwaysSaysTheSize) {
  const Caps caps = terminalCaps("xterm-256color", -1);
  for (int rows : {3, 24}) {
    for (int cols = 5; cols <= 39; ++cols) {
      Renderer renderer(caps, glyphsFor("UTF-8"));
      renderer.resize(rows, cols);
      Emulator term(rows, cols, false, caps.bce);
      const std::string text = smallWindowText(cols);
      term.feed(renderer.notice(text));
      std::string shown;
      for (int r = 1; r <= rows; ++r) {
        std::string line;
        for (int c = 1; c <= cols; ++c)
          line += static_cast<char>(term.at(r, c).ch);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) shown += (shown.empty() ? "" : " ") + line;
      }
      const std::string where =
          std::to_string(cols) + "x" + std::to_string(rows) + ": " + shown;
      EXPECT_TRUE(shown.find("40x25") != std::string::npos ||
                  shown.find("40 columns by 25 rows") != std::string::npos)
          << where;
      // What shows is the end of the text, word for word.
      ASSERT_GE(text.size(), shown.size()) << where;
      EXPECT_EQ(text.substr(text.size() - shown.size()), shown) << where;
    }
  }
}

class RendererXterm : public ::testing::Test {
 protected:
  RendererXterm()
      : caps_(terminalCaps("xterm-256color", -1)),
        glyphs_(glyphsFor("UTF-8")),
        renderer_(caps_, glyphs_),
        term_(30, 80, false, caps_.bce) {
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
  Emulator term_;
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
  ASSERT_EQ(term_.at(12, 37).ch, U'+');

  screen_.setPosition(12, 37);
  screen_.setColour(0);
  screen_.outText("+");
  term_.feed(renderer_.frame(screen_));
  EXPECT_EQ(term_.at(12, 37).ch, U' ');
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
      {"UTF-8", "\xc2\xbd"},   {"utf8", "\xc2\xbd"},     {"ISO-8859-1", "\xbd"},
      {"ISO-8859-15", "/"},  // has oe where Latin-1 has the half sign
      {"ANSI_X3.4-1968", "/"}, {"no such charset", "/"},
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
  screen.outText("\xab");
  Emulator term(30, 80, false, false);
  term.feed(renderer.frame(screen));
  EXPECT_EQ(term.at(12, 9).ch, U'\u00bd');
}

TEST(Renderer, LeavesTheCursorBelowTheDrillScreen) {
  for (int rows : {25, 30}) {
    Caps caps = terminalCaps("xterm-256color", -1);
    Renderer renderer(caps, glyphsFor("UTF-8"));
    renderer.resize(rows, 80);
    Emulator term(rows, 80, false, caps.bce);
    Screen screen;
    screen.setPosition(1, 1);
    screen.setColour(2);
    screen.outText("top");
    screen.setPosition(25, 1);
    screen.outText("bottom");
    screen.setPosition(10, 10);
    term.feed(renderer.frame(screen) + renderer.leave());
    // The drill screen stays, the cursor on column 1 below it, colours
    // back to the terminal's own.
    const bool scrolled = rows == 25;
    EXPECT_EQ(term.row(), scrolled ? 25 : 26) << rows;
    EXPECT_EQ(term.col(), 1) << rows;
    EXPECT_EQ(term.at(scrolled ? 24 : 25, 1).ch, U'b') << rows;
    EXPECT_EQ(term.at(1, 1).ch, scrolled ? U' ' : U't') << rows;
    EXPECT_EQ(term.fg(), -1);
    EXPECT_EQ(term.bg(), -1);
    EXPECT_EQ(term.at(term.row(), 1).bg, -1) << rows;

    // From wherever the cursor was left, as after output cut short.
    renderer.invalidate();
    term.feed(renderer.frame(screen) + "\x1b[7;33H\x1b[35m" +
              renderer.rescue());
    EXPECT_EQ(term.row(), scrolled ? 25 : 26) << rows;
    EXPECT_EQ(term.col(), 1) << rows;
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
