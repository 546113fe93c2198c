// The drills, one per multiplier, each on the practice it is given,
// and the one list of them.
#pragma once

namespace kestrel {

struct Practice;

int dosum11(Practice& practice, int prompts);
int dosum12(Practice& practice, int prompts);
int dosum6(Practice& practice, int prompts);
int dosum7(Practice& practice, int prompts);
int dosum5(Practice& practice, int prompts);
int dosum9(Practice& practice, int prompts);
int dosum8(Practice& practice, int prompts);
int dosum4(Practice& practice, int prompts);
int dosum3(Practice& practice, int prompts);

int getanswer11(Practice& practice, int n, int prompts, int carry, short* crs,
                int first);
int getanswer12(Practice& practice, int n, int prompts, int carry, short* crs,
                int first);
int getanswer6(Practice& practice, int n, int prompts, int odd, int carry,
               short* crs, int first);
int getanswer7(Practice& practice, int n, int prompts, int odd, int carry,
               short* crs, int first);
int getanswer5(Practice& practice, int n, int prompts, int odd, int carry,
               short* crs, int first);
int getanswer9(Practice& practice, int n, int prompts, int carry, short* crs,
               int first);
int getanswer8(Practice& practice, int n, int prompts, int carry, short* crs,
               int first);
int getanswer4(Practice& practice, int n, int prompts, int carry, short* crs,
               int first, int odd);
int getanswer3(Practice& practice, int n, int prompts, int carry, short* crs,
               int first, int odd);

// A multiplier and its drill.
struct Rule {
  int mult;
  int (*dosum)(Practice& practice, int prompts);
};

// Every rule, in the order the multiplier is tested against them, which
// is the order they are taught in. The multipliers the practice takes
// are these, and no others.
inline constexpr Rule kRules[] = {{11, dosum11}, {12, dosum12}, {6, dosum6},
                                  {7, dosum7},   {5, dosum5},   {9, dosum9},
                                  {8, dosum8},   {4, dosum4},   {3, dosum3}};

// The rule for `mult`, or null when there is none.
constexpr const Rule* ruleFor(int mult) {
  for (const Rule& rule : kRules) {
    if (rule.mult == mult) return &rule;
  }
  return nullptr;
}

}  // namespace kestrel
