// What ncurses writes for the same frames, to compare the renderer with.
#pragma once

#include <cstddef>
#include <vector>

#include "console/screen.h"

namespace bench {

// Bytes ncurses writes for each frame on a terminal of type `term` and
// the given size: every cell set with its colour on black, the cursor
// moved to the screen's cursor, a refresh per frame. Empty when ncurses
// cannot start.
std::vector<size_t> cursesBytes(const std::vector<kestrel::Screen>& frames,
                                const char* term, int rows, int cols);

}  // namespace bench
