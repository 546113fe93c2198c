#include "console/console.h"

#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "console/charset.h"
#include "console/lines.h"
#include "console/text.h"

namespace kestrel {

namespace {

struct Console {
  Device* device = nullptr;
  Screen screen;
  LineReader lines;
  bool drill = false;
  // An empty line moves the echo down a row, but never below this one,
  // so that pressing Enter again and again never scrolls the screen.
  int lowestEchoRow = kRows;
};

Console& console() {
  static Console instance;
  return instance;
}

void showIfDrill() {
  Console& con = console();
  if (con.drill) con.device->show(con.screen);
}

// One line typed on the drill screen: echoed at the cursor, Backspace
// rubs out, keys without a character are ignored, and the echo stays
// on its row.
std::string editLine() {
  Console& con = console();
  std::string text;
  for (;;) {
    con.device->show(con.screen);
    const int key = con.device->key();
    if (key == kEnter) {
      if (con.screen.cursorRow() < con.lowestEchoRow) {
        con.screen.print("\n");
      } else {
        con.screen.setPosition(con.screen.cursorRow(), 1);
      }
      return text + '\n';
    }
    if (key == kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        con.screen.rubOut();
      }
    } else if (isPrintable(key) && con.screen.cursorCol() < kCols) {
      text += static_cast<char>(key);
      con.screen.print(std::string(1, static_cast<char>(key)));
    }
  }
}

}  // namespace

void attach(Device* device) {
  Console& con = console();
  if (device != nullptr && con.device != nullptr) {
    throw std::logic_error(
        "kestrel: a practice is already running in this process; practices "
        "run one after another");
  }
  con.device = device;
  con.screen.clear();
  con.lines.clear();
  con.drill = false;
  con.lowestEchoRow = kRows;
}

const Screen& screen() { return console().screen; }

int _setvideomode(int /*mode*/) {
  Console& con = console();
  con.screen.clear();
  con.screen.setColour(kLightGrey);
  con.drill = true;
  con.device->enterDrill();
  return kRows;
}

void _settextposition(int row, int column) {
  console().screen.setPosition(row, column);
}

int _settextcolor(int colour) {
  Console& con = console();
  const int old = con.screen.textColour();
  con.screen.setColour(colour);
  return old;
}

// Texts come in UTF-8; on the drill screen each character takes a cell.
void _outtext(const char* text) {
  console().screen.outText(std::string_view(text));
}

int printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  const int length = formatText(text, format, args);
  va_end(args);
  if (length < 0) return length;

  Console& con = console();
  const std::string_view out(text);
  if (con.drill) {
    con.screen.print(out);
  } else {
    con.device->writePlain(out);
  }
  return length;
}

int scanf(const char* /*format*/, short* value) {
  Console& con = console();
  const auto nextLine = [&con]() -> std::string {
    if (con.drill) return editLine();
    return con.device->line() + '\n';
  };
  return con.lines.readNumber(nextLine, *value) == LineReader::Result::Number
             ? 1
             : 0;
}

int getch() {
  showIfDrill();
  return console().device->key();
}

void setLowestEchoRow(int row) { console().lowestEchoRow = row; }

void delay(int ms) {
  showIfDrill();
  console().device->pause(ms);
}

}  // namespace kestrel
