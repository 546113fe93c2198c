// One random step of drawing on the screen model, in the ways the
// drills and the console draw, for the renderer's tests and its fuzzer.
#pragma once

#include <string>

#include "console/screen.h"

namespace kestrel::testing {

// Clearing, a character printed, one rubbed out, a line end, or text in
// a colour at a place. `choices` decides each: step() (0 to 3 the first
// four, anything else the text), clears(), character(), row(), col(),
// colour() and text(), asked in that order.
template <class Choices>
void scribble(Screen& screen, Choices& choices) {
  switch (choices.step()) {
    case 0:
      if (choices.clears()) screen.clear();
      break;
    case 1:
      screen.print(std::string(1, choices.character()));
      break;
    case 2:
      screen.rubOut();
      break;
    case 3:
      screen.print("\n");
      break;
    default: {
      const int row = choices.row();
      const int col = choices.col();
      screen.setPosition(row, col);
      screen.setColour(choices.colour());
      screen.outText(choices.text());
    }
  }
}

}  // namespace kestrel::testing
