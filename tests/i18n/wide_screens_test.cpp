// A practice in a catalogue of wide characters, as a terminal shows it:
// its drill on a UTF-8 terminal, which gives each character two cells,
// and on one whose charset lacks them, which shows a '?' in each; its
// introduction wrapped to narrow windows between ideographs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/charset.h"
#include "console/text.h"
#include "console/wrap.h"
#include "i18n/po.h"
#include "support/drills.h"
#include "support/ecma48.h"
#include "support/script.h"
#include "support/shows.h"
#include "terminal/renderer.h"
#include "terminal/terminfo.h"

namespace kestrel::testing {
namespace {

struct UsingWide {
  UsingWide() : catalogue(Catalogue::fromMo(readFile(KESTREL_WIDE_MO))) {
    useCatalogue(&catalogue);
  }
  ~UsingWide() { useCatalogue(nullptr); }
  UsingWide(const UsingWide&) = delete;
  UsingWide& operator=(const UsingWide&) = delete;
  Catalogue catalogue;
};

// A terminal of one charset that replays every frame the renderer
// writes for the screen at each wait, and checks that it shows it.
struct Shown {
  explicit Shown(const char* codeset)
      : glyphs(glyphsFor(codeset)),
        renderer(terminalCaps("xterm-256color", -1), glyphs),
        term(30, 80, true, true, false, glyphs.unicode()) {
    renderer.resize(30, 80);
  }
  void frame(const Screen& screen) {
    term.feed(renderer.frame(screen));
    const std::string wrong = mismatch(term, screen, glyphs, Look{true, false});
    if (!wrong.empty() && first.empty()) first = wrong;
  }
  // The glyphs of a row's cells, from column 1.
  std::vector<std::string> row(int r, int cols) const {
    std::vector<std::string> out;
    for (int c = 1; c <= cols; ++c) out.push_back(term.at(r, c).glyph);
    return out;
  }
  Glyphs glyphs;
  Renderer renderer;
  Ecma48 term;
  std::string first;  // the first frame that showed otherwise
};

class OnTerminals : public ScriptedKeys {
 public:
  using ScriptedKeys::ScriptedKeys;
  int key() override {
    for (Shown* shown : {&utf8, &ascii}) shown->frame(screen());
    return ScriptedKeys::key();
  }
  Shown utf8{"UTF-8"}, ascii{"ANSI_X3.4-1968"};
};

TEST(WideScreens, TheDrillInTwoCellsOrAQuestionMarkInEach) {
  const UsingWide wide;
  OnTerminals keys("4\n4\n");
  PracticeSession session(keys);
  EXPECT_THROW(kEleven.dosum(session.practice, 1), InputClosed);
  EXPECT_EQ(keys.utf8.first, "");
  EXPECT_EQ(keys.ascii.first, "");
  // Row 1 holds the rule text, row 2 "correct" ("对了") over the
  // prompt's second row ("然后按回车键").
  const std::vector<std::string> text = {"加", "", "上", "", "右", ""};
  EXPECT_EQ(keys.utf8.row(1, 6), text);
  EXPECT_EQ(keys.ascii.row(1, 6), std::vector<std::string>(6, "?"));
  EXPECT_EQ(keys.utf8.row(2, 6),
            (std::vector<std::string>{"对", "", "了", "", " ", " "}));
  EXPECT_EQ(keys.ascii.row(2, 6),
            (std::vector<std::string>{"?", "?", "?", "?", " ", " "}));
}

// Each row no wider than the window, none starting with closing
// punctuation or ending with opening punctuation, and no character lost.
TEST(WideScreens, TheIntroductionWrapsBetweenIdeographs) {
  const UsingWide wide;
  ScriptedKeys keys;
  PracticeSession session(keys);
  EXPECT_THROW(setup(session.practice), InputClosed);
  const std::string intro = keys.plain;
  ASSERT_NE(intro.find("不背乘法表"), std::string::npos);
  const auto nonBlanks = [](const std::string& text) {
    std::u32string out;
    for (char32_t c : decodeUtf8(text)) {
      if (c != ' ' && c != '\n') out += c;
    }
    return out;
  };
  for (const int width : {40, 24, 13}) {
    int used = 0;
    const std::string wrapped = wrapText(intro, width, used);
    EXPECT_EQ(nonBlanks(wrapped), nonBlanks(intro)) << width;
    std::istringstream rows(wrapped);
    for (std::string row; std::getline(rows, row);) {
      EXPECT_LE(columns(row), static_cast<std::size_t>(width)) << row;
      if (row.empty()) continue;
      const std::u32string chars = decodeUtf8(row);
      EXPECT_EQ(std::u32string(U"。，、：）」").find(chars.front()),
                std::u32string::npos)
          << width << ": " << row;
      EXPECT_EQ(std::u32string(U"（「").find(chars.back()),
                std::u32string::npos)
          << width << ": " << row;
    }
  }
}

}  // namespace
}  // namespace kestrel::testing
