// The key scripts shared with the page's tests (web/test/key-scripts.txt)
// and the screens they leave, as one canonical text that the page's
// test compares with what xterm.js shows.
#pragma once

#include <string>
#include <vector>

#include "support/script.h"

namespace kestrel::testing {

struct KeyScript {
  std::string name;
  // The keys up to each {check}, then the rest, as scripted keys
  // ("\n" Enter, "\b" Backspace, "\x01" a key that means nothing).
  std::vector<std::string> segments;
};

// Reads the scripts; throws std::runtime_error on a key it does not know.
std::vector<KeyScript> readKeyScripts(const std::string& path);

// What the learner sees: before the first drill the plain text as an
// 80x25 terminal shows it, from then on the drill screen with its
// cursor and colours.
std::string canonicalScreen(const ScriptedKeys& keys);

// The drill screen in the same form: its cursor, each cell's glyph (a
// wide character's continuation none) and colour.
std::string canonicalScreen(const Screen& screen);

}  // namespace kestrel::testing
