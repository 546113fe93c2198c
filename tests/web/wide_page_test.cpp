// A drill in a catalogue of wide characters through the browser device:
// the bytes it hands the page and the screen they must leave, written
// for the page's test (web/test/wide.test.mjs), which replays them in
// the page's terminal and compares.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console/text.h"
#include "drill/drill.h"
#include "rules/rules.h"
#include "web/browser.h"
#include "web/key_scripts.h"

namespace kestrel::testing {
namespace {

// Delivers the keys one line at a time and keeps all that is written.
class Page : public Port {
 public:
  void write(std::string_view bytes) override { written += bytes; }
  std::string wait(int /*timeoutMs*/) override {
    if (lines.empty()) throw InputClosed{};
    std::string next = lines.front();
    lines.erase(lines.begin());
    return next;
  }
  bool ready() override { return false; }
  void say(std::string_view /*changed*/, std::string_view /*whole*/) override {}
  std::vector<std::string> lines = {"123456\r", "6\r"};
  std::string written;
};

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(WidePage, TheDrillsBytesAndScreenForThePage) {
  const Catalogue wide = Catalogue::fromMo(readAll(KESTREL_WIDE_MO));
  ASSERT_FALSE(wide.empty());
  useCatalogue(&wide);
  Page page;
  Browser browser(page);
  browser.start();
  std::string screen;
  {
    PracticeSession session(browser);
    EXPECT_THROW(dosum11(session.practice, 1), InputClosed);
    screen = canonicalScreen(kestrel::screen());
  }
  useCatalogue(nullptr);
  EXPECT_NE(page.written.find("加上右边的数"), std::string::npos);
  EXPECT_NE(screen.find("|对了"), std::string::npos) << screen;
  std::ofstream(KESTREL_WIDE_FRAMES, std::ios::binary) << page.written;
  std::ofstream(KESTREL_WIDE_SCREEN, std::ios::binary) << screen;
}

}  // namespace
}  // namespace kestrel::testing
