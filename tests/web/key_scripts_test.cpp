// The key scripts shared with the page run here in-process, through the
// whole practice; their screens at every check and at the end go to one
// file, which the page's test compares with what the page shows.
#include "web/key_scripts.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrel::testing {
namespace {

TEST(KeyScripts, RunInProcessAndLeaveTheirScreens) {
  const std::vector<KeyScript> scripts = readKeyScripts(KESTREL_KEY_SCRIPTS);
  ASSERT_FALSE(scripts.empty());
  std::string out;
  for (const KeyScript& script : scripts) {
    Session s(script.segments.front());
    std::vector<std::string> screens;
    std::size_t next = 1;
    // At each wait with the keys of a segment used up, the screen as the
    // learner sees it, then the next segment.
    s.keys.onDry = [&](ScriptedKeys& keys) {
      if (next == script.segments.size()) return;
      screens.push_back(canonicalScreen(keys));
      keys.type(script.segments[next++]);
    };
    try {
      kestrel::main(s.practice);
    } catch (const InputClosed&) {
      // The script ran out with the practice waiting.
    }
    EXPECT_EQ(next, script.segments.size())
        << script.name << ": the practice ended before its last check";
    EXPECT_EQ(s.keys.keysLeft(), 0u)
        << script.name << ": keys left after the practice ended";
    screens.push_back(canonicalScreen(s.keys));
    for (std::size_t i = 0; i < screens.size(); ++i) {
      out +=
          "== " + script.name + " " + std::to_string(i + 1) + "\n" + screens[i];
    }
  }
  std::ofstream file(KESTREL_KEY_SCREENS);
  file << out;
  ASSERT_TRUE(file.good()) << "cannot write " << KESTREL_KEY_SCREENS;
}

}  // namespace
}  // namespace kestrel::testing
