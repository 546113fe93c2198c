// The capabilities of the user's terminal, read from terminfo.
#pragma once

#include "terminal/caps.h"

namespace kestrel {

// The capabilities of terminal type `term` (may be null) from terminfo;
// the ECMA-48 set when terminfo does not know it or it cannot address
// the cursor. `fd` is the terminal's output, for terminfo's size query.
Caps terminalCaps(const char* term, int fd);

// True when terminfo knows terminal type `term` and it cannot place the
// cursor (no cup, as for dumb). An unknown type is not: it is taken for
// ECMA-48, which can.
bool lacksCursorAddressing(const char* term);

}  // namespace kestrel
