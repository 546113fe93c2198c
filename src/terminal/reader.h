// Words for a screen reader, made from what the page shows: the drill
// screen's model, or the plain text of the introduction. Printed text
// reads as it stands; the rows of the drill's own cells (the number,
// the marks, the carry, the result) read from the left, one sign at a
// time, so that a learner who listens hears what one who looks sees.
#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"

namespace kestrel {

// One row as it reads: "" when nothing shows on it. A row that holds
// printed text reads as that text; a row of the drill's own cells is
// named by what they are ("Number:", "Carry:", "Result:") and read sign
// by sign, a mark's sign as a word, hidden marks not at all.
std::string readRow(const Screen& screen, int row);

// The whole screen, one line for each row that shows something.
std::string readScreen(const Screen& screen);

// What was written since the screen's count of writes was `since`: the
// text rows written, in order, and, when a row of the drill's own cells
// was written, all of those rows, so that a step is heard whole. With
// `answered` (a typed line was taken since then) those rows come after
// the reply even when none was written: a wrong answer is heard with the
// step's marks as they stand, whether they came with it or stood before.
std::string readWritten(const Screen& screen, unsigned long since,
                        bool answered = false);

// Plain text as it reads: each line's blanks folded into one, empty
// lines left out.
std::string readPlain(std::string_view text);

}  // namespace kestrel
