// The browser device over a page of its own: what it writes for the
// page's terminal, its line discipline, Ctrl-C, and one write per wait
// through a whole practice.
#include "web/browser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <sstream>
#include <thread>

#include "console/console.h"
#include "kestrel.h"
#include "support/ecma48.h"

namespace kestrel::testing {
namespace {

// Hands out the deliveries one by one; with none left, a wait without
// end closes the input and a timed wait sleeps its time.
class FakePage : public Port {
 public:
  explicit FakePage(std::deque<std::string> keys = {})
      : deliveries(std::move(keys)) {}

  void write(std::string_view bytes) override {
    writes.emplace_back(bytes);
    written += bytes;
  }
  std::string wait(int timeoutMs) override {
    ++waits;
    if (slowly && timeoutMs == 0) return "";
    if (!deliveries.empty()) {
      std::string next = std::move(deliveries.front());
      deliveries.pop_front();
      return next;
    }
    if (timeoutMs < 0) throw InputClosed{};
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return "";
  }
  void say(std::string_view changed, std::string_view whole) override {
    said.emplace_back(changed);
    screen = whole;
  }

  std::deque<std::string> deliveries;
  bool slowly = false;            // each delivery comes at a wait of its own
  std::vector<std::string> said;  // the words of each wait
  std::string screen;             // the whole screen, as it read last
  std::vector<std::string> writes;
  std::string written;
  int waits = 0;
};

// What the page's terminal, just made, is given as the first practice
// starts: the box for the plain text.
const std::string kStarted = "\x1b[8;25;80t";

TEST(Browser, PlainTextStartsTheBoxAnewWithItsLineEnds) {
  FakePage page({"x"});
  Browser browser(page);
  browser.start();
  browser.writePlain("one\ntwo\n");
  EXPECT_EQ(browser.key(), 'x');
  ASSERT_EQ(page.writes.size(), 1u);
  EXPECT_EQ(page.writes[0], kStarted + "one\r\ntwo\r\n");
}

// A practice after the first finds the terminal as the last one left
// it: a reset, and the cursor shown again, which a reset leaves hidden
// if the last practice hid it.
TEST(Browser, APracticeAfterTheFirstResetsTheTerminal) {
  FakePage page({"x"});
  Browser browser(page);
  browser.start();
  browser.writePlain("one\n");
  browser.finish();
  page.written.clear();
  browser.start(40);
  browser.writePlain("two\n");
  EXPECT_EQ(browser.key(), 'x');
  EXPECT_EQ(page.written,
            "\x1b"
            "c\x1b[?25h\x1b[8;25;40ttwo\r\n");
}

struct LineCase {
  const char* name;
  std::deque<std::string> deliveries;
  std::string line;
  std::string echo;  // what the page is given, after the start
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class BrowserLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(BrowserLine, EchoesAndEditsAsALineMode) {
  const LineCase& c = GetParam();
  FakePage page(c.deliveries);
  page.slowly = true;
  Browser browser(page);
  browser.start();
  EXPECT_EQ(browser.line(), c.line);
  browser.finish();
  EXPECT_EQ(page.written, kStarted + c.echo + "\x1b[?25l");
}

const std::string k79(79, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserLine,
    ::testing::Values(
        LineCase{"typed", {"1", "1", "\r"}, "11", "11\r\n"},
        LineCase{"rubbedOut",
                 {"1", "2", "\x7f", "1", "\r"},
                 "11",
                 "12\x1b[2G \x1b[2G1\r\n"},
        // What is rubbed out before it is shown is never written.
        LineCase{"rubbedOutInOneDelivery",
                 {"12\x7f"
                  "1\r"},
                 "11",
                 "11\r\n"},
        LineCase{"backspaceOnNothing", {"\x7f", "\b", "\r"}, "", "\r\n"},
        // Cursor and function keys, Escape, Tab and characters beyond
        // ASCII do nothing; a lone ESC delivery does not swallow the key
        // after it.
        LineCase{"keysThatMeanNothing",
                 {"\x1b[A", "\x1bOP", "\x1b[15~", "\x1b", "5", "\t", "\xc3\xa9",
                  "\r"},
                 "5",
                 "5\r\n"},
        LineCase{"pastedWithItsLineEnd", {"12 ab\r"}, "12 ab", "12 ab\r\n"},
        // Wide characters, typed or pasted, are no more than any other
        // key beyond ASCII: nothing is echoed, nothing moves.
        LineCase{"wideCharactersMeanNothing",
                 {"\u4e2d", "1\u6587\u30022\r"},
                 "12",
                 "12\r\n"},
        // Rubbing out across the end of a row: the 81st character stands
        // at the start of the next row, the 80th at the end of the row
        // above.
        LineCase{"rubbedOutAcrossTheRowEnd",
                 {k79 + "bc", "\x7f", "\x7f", "\x7f", "\r"},
                 k79.substr(1),
                 k79 + "bc" + "\x1b[1G \x1b[1G" + "\x1b[A\x1b[80G \x1b[80G" +
                     "\x1b[79G \x1b[79G" + "\r\n"}),
    [](const ::testing::TestParamInfo<LineCase>& test) {
      return std::string(test.param.name);
    });

// What the page is given for a row of `cols` characters and two more,
// rubbed out back to the row: the box, the echo wrapped at `cols`, and
// the rubbing out across the row's end.
std::string rubbedOutAcross(int cols) {
  const std::string last = std::to_string(cols);
  return "\x1b[8;25;" + last + "t" +
         std::string(static_cast<std::size_t>(cols) - 1, 'a') +
         "bc\x1b[1G \x1b[1G\x1b[A\x1b[" + last + "G \x1b[" + last +
         "G\r\n\x1b[?25l";
}

// A narrow page asks for fewer columns, within 40..80; the echo then
// wraps and is rubbed out at that width.
TEST(Browser, PlainTextTakesTheWidthThePageAsksFor) {
  for (const auto& [asked, cols] :
       {std::pair{52, 52}, std::pair{10, 40}, std::pair{200, 80}}) {
    const std::string row(static_cast<std::size_t>(cols) - 1, 'a');
    FakePage page({row + "bc", "\x7f", "\x7f", "\r"});
    page.slowly = true;
    Browser browser(page);
    browser.start(asked);
    EXPECT_EQ(browser.line(), row);
    browser.finish();
    EXPECT_EQ(page.written, rubbedOutAcross(cols)) << "asked for " << asked;
  }
}

// A letter beyond ASCII is one column however many bytes it takes, a
// wide character two: a row of 79 columns and two typed characters
// break after the first, and rubbing both out goes back across the
// row's end.
TEST(Browser, PlainTextCountsColumns) {
  std::string letters, wide = "a";
  for (int i = 0; i < 79; ++i) letters += "\u00fc";
  for (int i = 0; i < 39; ++i) wide += "\u4e2d";
  for (const std::string& row : {letters, wide}) {
    FakePage page({"bc", "\x7f", "\x7f", "\r"});
    page.slowly = true;
    Browser browser(page);
    browser.start();
    browser.writePlain(row);
    EXPECT_EQ(browser.line(), "");
    browser.finish();
    EXPECT_EQ(page.written, kStarted + row + "bc" + "\x1b[1G \x1b[1G" +
                                "\x1b[A\x1b[80G \x1b[80G" + "\r\n\x1b[?25l");
  }
}

// On the drill screen a translated text reaches the page's terminal and
// the words for the screen reader in UTF-8, a wide character once (the
// page's terminal gives it its two cells), the half sign as ever.
TEST(Browser, DrillLettersReachThePageInUtf8) {
  FakePage page({"x"});
  Browser browser(page);
  browser.start();
  browser.enterDrill();
  Screen screen;
  screen.print(U"Z\u00e4hle \u0142 \u0457 \u4e2d\u6587\u3002");
  screen.setPosition(12, 9);
  screen.setColour(kRed);
  screen.outText("\u00bd");
  browser.show(screen);
  EXPECT_EQ(browser.key(), 'x');
  EXPECT_NE(page.written.find("Z\u00e4hle \u0142 \u0457 \u4e2d\u6587\u3002"),
            std::string::npos);
  EXPECT_NE(page.written.find("\u00bd"), std::string::npos);
  ASSERT_FALSE(page.said.empty());
  EXPECT_EQ(page.said.back(),
            "Z\u00e4hle \u0142 \u0457 \u4e2d\u6587\u3002\nNumber: half");
}

// While the first text shows and no key comes (the empty delivery), the
// device makes ready for the drill: the page is given and told nothing
// more for it, and the drill then reaches the page as it would have.
TEST(Browser, MakingReadyForTheDrillChangesNothingThePageIsGiven) {
  const auto practice = [](std::deque<std::string> deliveries) {
    FakePage page(std::move(deliveries));
    Browser browser(page);
    browser.start();
    browser.writePlain("Learn\n");
    EXPECT_EQ(browser.key(), 'x');
    browser.enterDrill();
    Screen screen;
    screen.outText("12");
    screen.setPosition(3, 5);
    screen.setColour(kGreen);
    screen.outText("+");
    browser.show(screen);
    EXPECT_EQ(browser.key(), 'y');
    browser.finish();
    return std::pair{page.writes, page.said};
  };
  EXPECT_EQ(practice({"", "x", "y"}), practice({"x", "y"}));
}

TEST(Browser, ATypedLineStopsAtItsLongest) {
  FakePage page({std::string(kLongestTypedLine + 50, '7'), "\r"});
  Browser browser(page);
  browser.start();
  EXPECT_EQ(browser.line(), std::string(kLongestTypedLine, '7'));
}

TEST(Browser, CtrlCStopsEveryWait) {
  const auto stops = [](auto wait) {
    FakePage page({"5", "\x03", "6"});
    Browser browser(page);
    browser.start();
    try {
      wait(browser);
    } catch (const Interrupted& stop) {
      return stop.signal == SIGINT;
    }
    return false;
  };
  // Even behind keys that came before it and were not read yet.
  EXPECT_TRUE(stops([](Browser& b) {
    b.key();
    b.key();
  }));
  EXPECT_TRUE(stops([](Browser& b) { b.line(); }));
  EXPECT_TRUE(stops([](Browser& b) { b.pause(1000); }));
}

// A paste that holds Ctrl-C after other keys stops the practice as the
// key alone does.
TEST(Browser, CtrlCInAPasteEndsThePractice) {
  for (const char* paste : {"12\x03",
                            "123\x03"
                            "456\r"}) {
    FakePage page({"1", "1", "\r", "x", paste});
    Browser browser(page);
    browser.start();
    try {
      PracticeSession session(browser);
      kestrel::main(session.practice);
      ADD_FAILURE() << "the practice went on after " << paste;
    } catch (const Interrupted& stop) {
      EXPECT_EQ(stop.signal, SIGINT);
    } catch (const InputClosed&) {
      ADD_FAILURE() << "the practice waited for more after " << paste;
    }
  }
}

TEST(Browser, KeysTypedDuringAPauseWaitForTheirTurn) {
  FakePage page({"4"});
  Browser browser(page);
  browser.start();
  const auto before = std::chrono::steady_clock::now();
  browser.pause(30);
  EXPECT_GE(std::chrono::steady_clock::now() - before,
            std::chrono::milliseconds(30));
  EXPECT_EQ(browser.key(), '4');
}

// A whole practice: the box becomes the drill screen before its first
// frame, and every delivery is answered by at most one write.
TEST(Browser, OneWritePerDeliveryThroughAPractice) {
  std::deque<std::string> deliveries = {"1", "1", "\r", "x"};
  for (const char* key :
       {"1", "2", "3",  "4", "5",  "6", "\r", "6", "\r", "1", "1",  "\r",
        "1", "0", "\r", "8", "\r", "5", "\r", "3", "\r", "1", "\r", "n"})
    deliveries.emplace_back(key);
  const std::size_t count = deliveries.size();
  FakePage page(deliveries);
  Browser browser(page);
  browser.start();
  {
    PracticeSession session(browser);
    kestrel::main(session.practice);
  }
  browser.finish();

  EXPECT_LE(page.writes.size(), count + 2);  // and the start and the end
  const std::size_t box = page.written.find("\x1b[8;25;40t");
  ASSERT_NE(box, std::string::npos);
  EXPECT_LT(box, page.written.find("\x1b[2J", box));
  EXPECT_NE(page.written.find("do you wish to continue (y/n)?"),
            std::string::npos);
  EXPECT_EQ(page.written.substr(page.written.size() - 6), "\x1b[?25l");
}

// Runs a practice on `page` until its input ends.
void practise(Port& page, int plainCols = kPlainCols) {
  Browser browser(page);
  browser.start(plainCols);
  try {
    PracticeSession session(browser);
    kestrel::main(session.practice);
  } catch (const InputClosed&) {
  }
}

// The rows of the plain text as written, from its first line on: what
// stands between line ends.
std::vector<std::string> plainRows(const std::string& written) {
  std::vector<std::string> rows;
  for (std::size_t at = written.find("Learn"); at < written.size();) {
    const std::size_t end = std::min(written.find("\r\n", at), written.size());
    rows.push_back(written.substr(at, end - at));
    at = end + 2;
  }
  return rows;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// On a page of 40 columns the introduction, the refusal and the
// explanation wrap at blanks as paragraphs: the same words in the same
// order, on rows of at most 40 columns; a row whose sentence runs on
// into the next row has no room for that row's first word, so no word
// stands alone where it would have fitted above. The words for a
// screen reader are the same.
TEST(Browser, PlainTextWiderThanTheBoxWrapsAtBlanks) {
  const std::deque<std::string> keys = {"1", "3", "\r", "1", "1", "\r"};
  FakePage wide(keys), narrow(keys);
  wide.slowly = narrow.slowly = true;
  practise(wide);
  practise(narrow, 40);
  const std::vector<std::string> lines = plainRows(wide.written);
  const std::vector<std::string> rows = plainRows(narrow.written);
  ASSERT_TRUE(lines.size() > 20 && lines.back().starts_with("Press any key"));
  std::vector<std::string> want, got;
  for (const std::string& line : lines) {
    ASSERT_LE(line.size(), std::size_t{kPlainCols});
    for (std::string& word : wordsOf(line)) want.push_back(word);
  }
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_LE(rows[row].size(), 40u) << rows[row];
    for (std::string& word : wordsOf(rows[row])) got.push_back(word);
    if (row + 1 == rows.size()) continue;
    const std::string& next = rows[row + 1];
    const std::vector<std::string> words = wordsOf(rows[row]);
    // The typed lines (13, 11) are no part of a text.
    if (words.empty() || next.empty() || next.front() == ' ' ||
        rows[row] == "13" || rows[row] == "11" ||
        std::string(".:!?").find(words.back().back()) != std::string::npos)
      continue;
    EXPECT_GT(rows[row].size() + 1 + wordsOf(next).front().size(), 40u)
        << rows[row] << " | " << next;
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(narrow.said, wide.said);
}

// A line typed after wrapped text still echoes and rubs out across the
// box's edge as it does on its own.
TEST(Browser, ATypedLineAfterWrappedTextRubsOutAcrossTheEdge) {
  const std::string row(39, 'a');
  FakePage page({row + "bc", "\x7f", "\x7f", "\r"});
  page.slowly = true;
  Browser browser(page);
  browser.start(40);
  browser.writePlain(
      "No decimals. You could start with 11 times 123456 for instance.\n");
  EXPECT_EQ(browser.line(), row);
  browser.finish();
  std::string want = rubbedOutAcross(40);
  const std::string box = "\x1b[8;25;40t";
  want.insert(want.find(box) + box.size(),
              "No decimals. You could start with 11\r\n"
              "times 123456 for instance.\r\n");
  EXPECT_EQ(page.written, want);
}

// The words for a screen reader at every wait of the worked example,
// with two wrong answers in a row at the second step: each wait tells
// what it wrote, a text written again included; a wrong answer is heard
// with the step's marks as they stand; the blanks that rub out the last
// answer say nothing.
TEST(Browser, WordsForEveryWaitOfAPractice) {
  std::deque<std::string> deliveries = {"1", "1", "\r", "x"};
  for (const char* key : {"1", "2", "3", "4", "5", "6", "\r", "6", "\r", "3",
                          "\r", "3", "\r", "1", "1", "\r"})
    deliveries.emplace_back(key);
  FakePage page(deliveries);
  page.slowly = true;
  practise(page);
  ASSERT_GE(page.said.size(), 4u);
  EXPECT_TRUE(page.said[0].starts_with("Learn to multiply"));
  EXPECT_TRUE(
      page.said[0].ends_with("Now type one of the numbers and press enter."));
  EXPECT_EQ(page.said[1], "1");
  EXPECT_EQ(page.said[2], "1");
  EXPECT_TRUE(page.said[3].ends_with(
      "by 11 and press enter.\nPress any key to continue"));
  const std::vector<std::string> drill(page.said.begin() + 4, page.said.end());
  const std::string step1 = "Number: 0 1 2 3 4 5 plus 6 0\nResult: 6";
  const std::string step2 =
      "Number: 0 1 2 3 4 plus 5 6 0\nCarry: plus 1\nResult: 1 6";
  EXPECT_EQ(drill,
            (std::vector<std::string>{
                "number?(maximum of 6 digits)\nthen press enter", "Number: 1",
                "Number: 1 2", "Number: 1 2 3", "Number: 1 2 3 4",
                "Number: 1 2 3 4 5", "Number: 1 2 3 4 5 6",
                "add the neighbour\nNumber: 0 1 2 3 4 5 6 plus 0", "6",
                "correct\n" + step1, "3", "wrong\n" + step1, "3",
                "wrong\n" + step1, "1", "11", "correct\n" + step2}));
  EXPECT_EQ(page.screen, "add the neighbour\ncorrect\n" + step2);
}

// With prompts on and off alike, a wrong answer is heard as the word
// for wrong and then the step's marks, as they are seen: with prompts
// on they stood before the answer, with prompts off they come with the
// reply. A first drill of 12 without a mistake puts the prompts off;
// then 56, answered wrong at its last step, which takes a carry.
TEST(Browser, AWrongAnswerIsHeardWithTheStepsMarks) {
  const auto wrongAtTheLastStep = [](bool promptsOff) {
    std::deque<std::string> keys = {"1", "1", "\r", "x"};
    if (promptsOff) {
      for (const char* key :
           {"1", "2", "\r", "2", "\r", "3", "\r", "1", "\r", "y"})
        keys.emplace_back(key);
    }
    for (const char* key :
         {"5", "6", "\r", "6", "\r", "1", "1", "\r", "5", "\r"})
      keys.emplace_back(key);
    FakePage page(keys);
    page.slowly = true;
    practise(page);
    return page.said.back();
  };
  EXPECT_EQ(wrongAtTheLastStep(false),
            "wrong\nNumber: 0 plus 5 6 0\nCarry: plus 1\nResult: 1 6");
  EXPECT_EQ(wrongAtTheLastStep(true),
            "wrong\nNumber: 0 plus 5 6\nCarry: plus 1\nResult: 1 6");
}

// The whole plain text as it reads: the rows the box shows, a character
// rubbed out gone from it too.
TEST(Browser, WholePlainTextIsWhatTheBoxShows) {
  FakePage page({"a", "b", "\x7f"});
  page.slowly = true;
  Browser browser(page);
  browser.start();
  for (int i = 1; i <= 30; ++i) {
    browser.writePlain("line " + std::to_string(i) + "\n");
  }
  EXPECT_THROW(browser.line(), InputClosed);
  EXPECT_EQ(page.said.back(), "");
  std::string rows;
  for (int i = 6; i <= 30; ++i) rows += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(page.screen, rows + "a");
}

// What an 80x25 terminal that keeps no saved lines shows after the
// bytes a practice wrote, from its start on.
Ecma48 box(const std::string& written) {
  EXPECT_TRUE(written.starts_with(kStarted));
  Ecma48 term(kPlainRows, kPlainCols, true, true, false, true);
  term.feed("\x1b[H\x1b[2J");  // as a new terminal is
  term.feed(std::string_view(written).substr(kStarted.size()));
  return term;
}

// A line rubbed out across the end of its row, typed on and rubbed out
// again, in deliveries of their own: the box shows what the terminal
// shows of the same keys at 80 columns, the line back to its row with
// the cursor at that row's end, and after Enter at the next row's
// start.
TEST(Browser, ALineRubbedOutAcrossItsRowShowsAsInTheTerminal) {
  const std::string row(kPlainCols - 1, 'a');
  std::deque<std::string> pasted = {row + "bc", "\x7f", "\x7f", "d", "\x7f"};
  std::deque<std::string> typed;
  for (char ch : row + "bc") typed.emplace_back(1, ch);
  typed.insert(typed.end(), pasted.begin() + 1, pasted.end());
  for (const auto& deliveries : {pasted, typed}) {
    for (const bool enter : {false, true}) {
      FakePage page(deliveries);
      if (enter) page.deliveries.emplace_back("\r");
      page.slowly = true;
      Browser browser(page);
      browser.start();
      if (enter) {
        EXPECT_EQ(browser.line(), row);
      } else {
        EXPECT_THROW(browser.line(), InputClosed);
      }
      browser.finish();
      const Ecma48 term = box(page.written);
      const std::string where =
          deliveries.size() == pasted.size() ? "pasted" : "typed";
      for (int r = 1; r <= kPlainRows; ++r) {
        std::string shown;
        for (int c = 1; c <= kPlainCols; ++c) shown += term.at(r, c).glyph;
        EXPECT_EQ(shown, r == 1 ? row + " " : std::string(kPlainCols, ' '))
            << where << ", row " << r;
      }
      EXPECT_EQ(term.row(), enter ? 2 : 1) << where;
      EXPECT_EQ(term.col(), enter ? 1 : kPlainCols) << where;
    }
  }
}

// Lines pasted at the multiplier question, each asked for again, some
// rubbed out across a row's end, the last one left open: the box shows
// what it shows when the same keys come one by one, and no write, nor
// the words for a screen reader, holds more text than the box can show.
TEST(Browser, APasteOfManyLinesWritesOnlyWhatTheBoxShows) {
  std::string paste;
  for (int i = 0; i < 300; ++i) {
    paste += "a\r";
    if (i % 7 == 0) paste += std::string(90, 'q') + std::string(15, '\x7f');
    if (i % 7 == 0) paste += '\r';
  }
  paste += std::string(100, 'z') + std::string(30, '\x7f');

  FakePage atOnce({paste});
  practise(atOnce);
  FakePage oneByOne;
  oneByOne.slowly = true;
  for (char ch : paste) oneByOne.deliveries.emplace_back(1, ch);
  practise(oneByOne);

  const Ecma48 pasted = box(atOnce.written), typed = box(oneByOne.written);
  for (int row = 1; row <= kPlainRows; ++row) {
    for (int col = 1; col <= kPlainCols; ++col) {
      ASSERT_EQ(pasted.at(row, col).glyph, typed.at(row, col).glyph)
          << row << "," << col;
    }
  }
  EXPECT_EQ(pasted.row(), typed.row());
  EXPECT_EQ(pasted.col(), typed.col());
  EXPECT_EQ(pasted.at(typed.row(), 70).glyph, "z");
  for (const std::string& write : atOnce.writes) {
    EXPECT_LE(write.size(), std::size_t{2} * kPlainRows * kPlainCols);
  }
  EXPECT_EQ(atOnce.screen, oneByOne.screen);
  for (const std::string& words : atOnce.said) {
    EXPECT_LE(std::count(words.begin(), words.end(), '\n'), kPlainRows);
  }
}

// A megabyte of lines pasted at the multiplier question, then Ctrl-C:
// the page gets its turn often while the paste is read, and Ctrl-C
// stops the practice at the next one, the rest of the paste unread.
TEST(Browser, ALongPasteGivesThePageItsTurnAndCtrlCStopsIt) {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  class Pasting : public FakePage {
   public:
    std::string wait(int timeoutMs) override {
      const Clock::time_point now = Clock::now();
      std::string got;
      if (stopAt == Clock::time_point::max()) {
        stopAt = now + milliseconds(30);
        got = std::string(1 << 20, 'a');
        for (std::size_t i = 1; i < got.size(); i += 2) got[i] = '\r';
      } else {
        longest = std::max(longest, now - turnEnded);
        if (timeoutMs < 0) std::this_thread::sleep_until(stopAt);
        if (Clock::now() >= stopAt) {
          got = "\x03";
          stoppedInTurn = timeoutMs == 0;
        }
      }
      turnEnded = Clock::now();
      return got;
    }
    Clock::time_point stopAt = Clock::time_point::max(), turnEnded;
    Clock::duration longest{};
    bool stoppedInTurn = false;
  };
  Pasting page;
  Browser browser(page);
  browser.start();
  try {
    PracticeSession session(browser);
    kestrel::main(session.practice);
    ADD_FAILURE() << "the practice ended without Ctrl-C";
  } catch (const Interrupted&) {
  }
  EXPECT_TRUE(page.stoppedInTurn) << "Ctrl-C came after all the paste was read";
  EXPECT_LT(Clock::now() - page.stopAt, milliseconds(50));
  EXPECT_LT(page.longest, milliseconds(50));
}

}  // namespace
}  // namespace kestrel::testing
