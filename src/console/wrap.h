// Plain text folded to the width of a window: where a line is wider
// than a row it breaks at a blank, so that a word or a number stays
// whole; only a word longer than a whole row breaks inside, at the row's
// end. Widths count characters (the code points of UTF-8 text), and a
// break never falls inside one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrel {

// The characters of UTF-8 text: its bytes but the continuation bytes.
std::size_t characters(std::string_view text);

// `text` with a line end ('\n') at each break, for rows `width`
// characters wide. The blanks at a break are dropped, and so are those
// before a line's first word when they do not fit beside it; a line that
// fits stays as it is, blanks included. The text goes on from `used`
// characters already on the current row, as from a blank, and `used`
// ends as the characters on the row where the text ends. With a width
// of 0 or less the text stays as it is.
std::string wrapText(std::string_view text, int width, int& used);

// `text` read as paragraphs where a line of it is wider than a row:
// a line whose sentence runs on (it ends in no '.', ':', '!' or '?')
// is joined by a blank with the next, unless that one starts with a
// blank (a line set apart, such as an indented list). A text whose
// every line fits, from `used` characters on for the first, stays as
// it is.
std::string joinRunOnLines(std::string_view text, int width, int used = 0);

// The paragraphs of `text` (joinRunOnLines) wrapped as wrapText does:
// so no row ends in the orphan of a line broken on its own.
std::string wrapParagraphs(std::string_view text, int width, int& used);

}  // namespace kestrel
