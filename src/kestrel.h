// The practice flow.
#pragma once

#include <string>

#include "drill/practice.h"

namespace kestrel {

// The multipliers in the order their rules are best learnt, as
// "11, 12, ...".
std::string ruleOrder();

// Prints the introduction, takes the multiplier, explains the drill and
// waits for a key; returns the multiplier.
int setup(Practice& practice);

// Runs one drill of the rule for `mult`; returns its `mistake`.
int choose(Practice& practice, int prompts, int mult);

// The whole practice: setup, then drills until the end. It returns
// nothing: how it ended stands in the practice (`esc`, `mistake`,
// `ending`), and a stop or the end of input comes out of it as an
// exception; a stop by Ctrl-C is recorded as the ending first.
void main(Practice& practice);

// What the learner is told of how the practice ended, one sentence
// without a line end; "" when there is nothing to say (the input
// ended).
std::string endingWords(const Practice& practice);

}  // namespace kestrel
