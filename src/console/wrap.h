// Plain text folded to the width of a window: where a line is wider
// than a row it breaks at a blank, so that a word or a number stays
// whole, or between two ideographs (Chinese and Japanese put no blanks
// between words), never before closing punctuation (。，、」) nor after
// opening punctuation (「（); only a word longer than a whole row breaks
// inside, at the row's end. Widths count the columns of a terminal (a
// wide character two, a combining mark none: columnsOf), and a break
// never falls inside a character nor before a mark that goes with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrel {

// The characters of UTF-8 text: its bytes but the continuation bytes.
std::size_t characters(std::string_view text);

// The columns UTF-8 text takes on a terminal's row.
std::size_t columns(std::string_view text);

// `text` with a line end ('\n') at each break, for rows `width`
// columns wide. The blanks at a break are dropped, and so are those
// before a line's first word when they do not fit beside it; a line that
// fits stays as it is, blanks included. The text goes on from `used`
// columns already taken on the current row, as from a blank, and `used`
// ends as the columns taken on the row where the text ends. With a
// width of 0 or less the text stays as it is.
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
