// The practice told as lines of words in the terminal (kestrel
// --reader): a whole practice of 9, from a pipe into a file, tells at
// every wait what the page's screen reader says at it for the same keys,
// a line for each row it names, and nothing of the drill's screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "console/console.h"
#include "kestrel.h"
#include "terminal/reader.h"
#include "terminal/terminal.h"
#include "web/browser.h"

namespace kestrel::testing {
namespace {

// A page that takes one key a wait and keeps the words of each.
class Listener : public Port {
 public:
  explicit Listener(std::deque<std::string> keys) : keys_(std::move(keys)) {}
  void write(std::string_view) override {}
  std::string wait(int timeoutMs) override {
    if (timeoutMs == 0) return "";
    if (keys_.empty()) throw InputClosed{};
    std::string next = std::move(keys_.front());
    keys_.pop_front();
    return next;
  }
  void say(std::string_view changed, std::string_view) override {
    said.emplace_back(changed);
  }
  std::vector<std::string> said;

 private:
  std::deque<std::string> keys_;
};

// What the terminal writes, told as lines, for `keys` typed into a pipe.
std::string toldAsLines(const std::string& keys) {
  int in[2];
  EXPECT_EQ(pipe(in), 0);
  EXPECT_EQ(write(in[1], keys.data(), keys.size()),
            static_cast<ssize_t>(keys.size()));
  close(in[1]);
  std::FILE* out = std::tmpfile();
  {
    Terminal terminal(in[0], fileno(out), true);
    {
      PracticeSession session(terminal);
      try {
        kestrel::main(session.practice);
      } catch (const InputClosed&) {
      }
      terminal.sayLast(endingWords(session.practice));
    }
    terminal.finish();
  }
  close(in[0]);
  std::string written;
  std::rewind(out);
  for (int c; (c = std::fgetc(out)) != EOF;) written += static_cast<char>(c);
  std::fclose(out);
  return written;
}

TEST(Lines, APracticeOf9TellsWhatThePagesReaderSays) {
  // A wrong answer first, then clean drills: prompts on, then off.
  const std::vector<std::string> keys = {
      "9",  "\n", "x",  "1",  "2",  "3",  "4",  "5",  "6",  "\n",
      "5",  "\n", "4",  "\n", "1",  "0",  "\n", "1",  "1",  "\n",
      "1",  "1",  "\n", "1",  "1",  "\n", "1",  "1",  "\n", "1",
      "\n", "y",  "2",  "\n", "8",  "\n", "1",  "\n", "y",  "1",
      "0",  "\n", "1",  "0",  "\n", "9",  "\n", "0",  "\n", "y"};
  std::string typed;
  for (const std::string& key : keys) typed += key;
  const std::string lines = toldAsLines(typed);

  Listener page({keys.begin(), keys.end()});
  Browser browser(page);
  browser.start();
  std::string ending;
  {
    PracticeSession session(browser);
    try {
      kestrel::main(session.practice);
    } catch (const InputClosed&) {
    }
    ending = endingWords(session.practice);
  }
  ASSERT_EQ(ending, "The rule for 9: done twice in a row without a mistake.");

  // The plain text as it stands, the drill's words from where the page's
  // start, a line each, and the ending's words last.
  const std::string lastPlain = "Press any key to continue\n";
  const std::size_t drill = lines.find(lastPlain);
  ASSERT_NE(drill, std::string::npos) << lines;
  std::size_t first = 0;
  while (first < page.said.size() &&
         !page.said[first].ends_with("Press any key to continue"))
    ++first;
  ASSERT_LT(first, page.said.size());
  std::string heard;
  for (std::size_t i = first + 1; i < page.said.size(); ++i)
    heard += page.said[i] + '\n';
  EXPECT_NE(heard.find("wrong\n"), std::string::npos);
  EXPECT_EQ(lines.substr(drill + lastPlain.size()), heard + ending + '\n');
  EXPECT_EQ(lines.find('\x1b'), std::string::npos);
  // The plain part reads as the page's words for it, the typed 9 aside.
  EXPECT_EQ(readPlain(lines.substr(0, drill + lastPlain.size())),
            page.said[0] + '\n' + page.said[first]);
}

}  // namespace
}  // namespace kestrel::testing
