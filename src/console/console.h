// The console operations the drills and the practice flow use, over
// the screen model, the line reader and a device. Before the first
// drill they work on the terminal as found (plain text, the terminal's
// own line editing); from the first _setvideomode on, on the drill
// screen.
#pragma once

#include "console/device.h"
#include "console/screen.h"

namespace kestrel {

// The device under the console; also resets the console to how the
// program starts (no drill screen yet, nothing pending). The console is
// the process's one: a device attached while another still is throws
// std::logic_error, as two practices cannot run at once; null detaches.
void attach(Device* device);

// The drill screen as the console holds it.
const Screen& screen();

int _setvideomode(int mode);
void _settextposition(int row, int column);
int _settextcolor(int colour);
void _outtext(const char* text);

// Writes at the cursor ("%d" and the rest of the C formats).
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reads a whole number from typed lines; `format` is "%d". Returns 1
// when a number was read into `value`, else 0 (the line held no number,
// or its number was beyond the 16-bit range).
int scanf(const char* format, short* value);

// Waits for one key and returns its code without echo.
int getch();

// Waits about `ms` milliseconds with the screen shown.
void delay(int ms);

// On the drill screen an empty typed line moves the echo down a row,
// but never below `row`, so that what stands below it stays in place
// however often Enter is pressed. The drill screen's own layout says
// which row; until it is set, and after attach, it is the last row.
void setLowestEchoRow(int row);

}  // namespace kestrel
