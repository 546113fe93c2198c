// A catalogue's text made safe for a terminal: every control but the
// line feed goes, in whichever form it comes, and nothing else changes.
#include "console/controls.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

struct ControlCase {
  const char* name;
  std::string text;
  std::string safe;
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class Controls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(Controls, TurnIntoBlanksOrGo) {
  const ControlCase& c = GetParam();
  EXPECT_EQ(withoutControls(c.text), c.safe);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Controls,
    ::testing::Values(
        // Letters of every kind, blanks and line ends stay as they are.
        ControlCase{"plain", "Zähle: ½ ї 中 €\n  x\n",
                    "Zähle: ½ ї 中 €\n  x\n"},
        // A title set by OSC, the alternate screen by CSI, a bare ESC,
        // a bell, a return and a tab: blanks, so no sequence starts.
        ControlCase{"c0", "END 1\033]0;OWNED\007\033[?1049h\033x\r\tz",
                    "END 1 ]0;OWNED  [?1049h x  z"},
        ControlCase{"del", "a\177b", "ab"},
        // C1 as UTF-8 (U+009B, CSI) and as a lone byte, which an 8-bit
        // terminal takes as one; a byte of another charset stays.
        ControlCase{"c1Utf8",
                    "a\xc2\x9b"
                    "31mb\xc2\xa0",
                    "a 31mb\xc2\xa0"},
        ControlCase{"c1Byte",
                    "a\x9b"
                    "31m\x90x\xe9",
                    "a 31m x\xe9"},
        // A character cut short: its lead byte is no control.
        ControlCase{"cutShort", "\xe2\x82", "\xe2 "}),
    [](const ::testing::TestParamInfo<ControlCase>& test) {
      return std::string(test.param.name);
    });

}  // namespace
}  // namespace kestrel
