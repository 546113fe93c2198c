// Text from a catalogue made safe to write to a terminal: a control
// character there could move the cursor, change the terminal's modes or
// its title, and outlive the program.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// `text` with every control character but the line feed turned into a
// blank (the C0 controls, the C1 controls U+0080..U+009F, and a lone
// byte 0x80..0x9F, which an 8-bit terminal takes as one) and DEL
// dropped. Everything else, UTF-8 letters and bytes of other charsets
// alike, stays as it is.
std::string withoutControls(std::string_view text);

}  // namespace kestrel
