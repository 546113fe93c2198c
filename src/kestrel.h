// The practice flow.
#pragma once

#include <string>

namespace kestrel {

// The multipliers in the order their rules are best learnt, as
// "11, 12, ...".
std::string ruleOrder();

// Prints the introduction, takes the multiplier, explains the drill and
// waits for a key; returns the multiplier.
int setup();

// Runs one drill of the rule for `mult`; returns its `mistake`.
int choose(int prompts, int mult);

// The whole practice: setup, then drills until the end.
int main();

// Back to how the program starts (for running several practices in one
// process, as the tests do).
void resetState();

}  // namespace kestrel
