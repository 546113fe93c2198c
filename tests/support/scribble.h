// One random step of drawing on the screen model, in the ways the
// drills and the console draw, for the renderer's tests and its fuzzer.
#pragma once

#include <string>

#include "console/charset.h"
#include "console/screen.h"

namespace kestrel::testing {

// Code page text with wide characters in it: the codes 2 to 5 (control
// codes, which the drills never write) stand for them.
inline std::u32string widened(const std::string& codePage) {
  constexpr char32_t kWide[] = {U'\u4e2d', U'\u3002', U'\u300c', U'\uac00'};
  std::u32string text;
  for (char c : codePage) {
    const auto code = static_cast<unsigned char>(c);
    text += code >= 2 && code <= 5 ? kWide[code - 2] : fromCodePage(code);
  }
  return text;
}

// Clearing, a character printed, one rubbed out, a line end, or text in
// a colour at a place. `choices` decides each: step() (0 to 3 the first
// four, anything else the text), clears(), character(), row(), col(),
// colour() and text(), asked in that order; the codes 2 to 5 in a
// character or a text are wide characters (widened).
template <class Choices>
void scribble(Screen& screen, Choices& choices) {
  switch (choices.step()) {
    case 0:
      if (choices.clears()) screen.clear();
      break;
    case 1:
      screen.print(widened(std::string(1, choices.character())));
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
      screen.outText(widened(choices.text()));
    }
  }
}

}  // namespace kestrel::testing
