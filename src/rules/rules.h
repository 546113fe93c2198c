// The drills, one per multiplier.
#pragma once

namespace kestrel {

int dosum11(int prompts);
int dosum12(int prompts);
int dosum6(int prompts);
int dosum7(int prompts);
int dosum5(int prompts);
int dosum9(int prompts);
int dosum8(int prompts);
int dosum4(int prompts);
int dosum3(int prompts);

int getanswer11(int n, int prompts, int carry, short* crs, int first);
int getanswer12(int n, int prompts, int carry, short* crs, int first);
int getanswer6(int n, int prompts, int odd, int carry, short* crs, int first);
int getanswer7(int n, int prompts, int odd, int carry, short* crs, int first);
int getanswer5(int n, int prompts, int odd, int carry, short* crs, int first);
int getanswer9(int n, int prompts, int carry, short* crs, int first);
int getanswer8(int n, int prompts, int carry, short* crs, int first);
int getanswer4(int n, int prompts, int carry, short* crs, int first, int odd);
int getanswer3(int n, int prompts, int carry, short* crs, int first, int odd);

}  // namespace kestrel
