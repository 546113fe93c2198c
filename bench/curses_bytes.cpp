/*
 * Measures ncurses' output by pointing it at a temporary file and noting how much the file grows
 * at each refresh. One curses screen serves the whole run, so each count covers only what changed
 * since the frame before, and the order of the frames matters.
 */
#include "curses_bytes.h"

// screen.h before curses.h: curses' macros would rewrite its names.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

namespace {

// A cell's character as curses takes it; controls as blanks.
wchar_t unicode(char32_t ch) {
  if (ch < 32) return L' ';
  return static_cast<wchar_t>(ch);
}

// Flushes first, since fstat does not see bytes still in the stdio buffer.
size_t sizeOf(FILE* f) {
  std::fflush(f);
  struct stat st {};
  fstat(fileno(f), &st);
  return static_cast<size_t>(st.st_size);
}

}  // namespace

std::vector<size_t> cursesBytes(const std::vector<kestrel::Screen>& frames,
                                const char* term, int rows, int cols) {
  std::vector<size_t> bytes;
  FILE* out = std::tmpfile();
  FILE* in = std::fopen("/dev/null", "r");
  if (!out || !in) return bytes;
  // Set before newterm, which reads them: a plain file has no window size to ask for.
  setenv("LINES", std::to_string(rows).c_str(), 1);
  setenv("COLUMNS", std::to_string(cols).c_str(), 1);
  SCREEN* screen = newterm(term, out, in);
  if (!screen) return bytes;
  start_color();
  // PC colours in ANSI numbers; 8..15 the bright ones.
  static const short kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (short pc = 1; pc < 16; ++pc) {
    // Colour 12 gives 4 + 8 = 12 with 16 colours, else 4, and A_BOLD below marks it as bright.
    const short fg = static_cast<short>(COLORS >= 16 ? kAnsi[pc & 7] + (pc & 8)
                                                     : kAnsi[pc & 7]);
    init_pair(pc, fg, COLOR_BLACK);
  }
  size_t before = sizeOf(out);
  for (const kestrel::Screen& frame : frames) {
    for (int r = 1; r <= kestrel::kRows; ++r) {
      for (int c = 1; c <= kestrel::kCols; ++c) {
        const kestrel::Cell& cell = frame.at(r, c);
        int pc = cell.colour & 15;
        wchar_t ch = unicode(cell.ch);
        // Colour 0 would be black on black, so it counts as a blank.
        if (pc == 0 || ch == L' ') {
          pc = kestrel::kLightGrey;  // blanks all alike
          ch = L' ';
        }
        wchar_t text[2] = {ch, 0};
        cchar_t cc;
        setcchar(&cc, text, pc >= 8 && COLORS < 16 ? A_BOLD : A_NORMAL,
                 static_cast<short>(pc), nullptr);
        mvadd_wch(r - 1, c - 1, &cc);
      }
    }
    // Comes after the cells, because mvadd_wch moves the cursor too.
    move(frame.cursorRow() - 1, frame.cursorCol() - 1);
    refresh();
    const size_t now = sizeOf(out);

    bytes.push_back(now - before);
    before = now;
  }
  endwin();
  delscreen(screen);
  std::fclose(out);
  std::fclose(in);
  return bytes;
}

}  // namespace bench
