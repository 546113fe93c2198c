// The practice flow: the introduction, the choice of the multiplier,
// then drills of that rule until it is done twice in a row without a
// mistake, or the learner asks to stop.
#include "kestrel.h"

#include <string>

#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

namespace {

bool validMultiplier(int m) { return m >= 3 && m <= 12 && m != 10; }

// The drills, in the order the multiplier is tested against them, which
// is the order the rules are best learnt in.
struct Entry {
  int mult;
  int (*dosum)(int prompts);
};
constexpr Entry kDrills[] = {{11, dosum11}, {12, dosum12}, {6, dosum6},
                             {7, dosum7},   {5, dosum5},   {9, dosum9},
                             {8, dosum8},   {4, dosum4},   {3, dosum3}};

}  // namespace

std::string ruleOrder() {
  std::string order;
  for (const Entry& entry : kDrills) {
    if (!order.empty()) order += ", ";
    order += std::to_string(entry.mult);
  }
  return order;
}

int setup() {
  printf("Learn to multiply without knowing your tables. You learn a rule\n");
  printf("for each number rather than a table. You must learn them\n");
  printf("in a certain order which is: \n");
  printf("                  11,12,6,7,5,9,8,4,3\n");
  printf("                                        This is because\n");
  printf("the rule for 11 is the simplest, and each subsequent rule\n");
  printf("is only a bit different from its predecessor, for example \n");
  printf("the rule for multiplying by six is very similar to the rule\n");
  printf("for multiplying by twelve and so on. If you tried to learn\n");
  printf("the rule for multiplying by three before learning all the others\n");
  printf("you would get lost. Now type one of the numbers and press enter.\n");
  for (;;) {
    if (scanf("%d", &mult) == 1 && validMultiplier(mult)) break;
    printf("no good, try again. The first number you put in must be one of\n");
    printf("the following:11,12,6,7,5,9,8,4,3.   11 is highly recommended \n");
    printf("to begin with. Type 11 then press enter.\n");
  }
  printf("You have decided to multiply something by %d.\n", mult);
  printf("Next you have to think of a number to multiply by %d.\n", mult);
  printf("When you have finished reading this think of a number\n");
  printf("and type it in followed by enter. Amazingly enough you can use\n");
  printf("this method to multiply numbers of any length but because of the\n");
  printf("width of the screen they mustn't be longer than six digits.\n");
  printf("No decimals. You could start with 11 times 123456 for instance.\n");
  printf("The program will keep nagging at you until you\n");
  printf("can do it without any prompts and without making any mistakes.\n");
  printf("If you are ever in doubt as to what answer to give try any old\n");
  printf("number and you will get a prompt. \n");
  printf("When the next screen appears type a number you want to multiply\n");
  printf("by %d and press enter.\n", mult);
  printf("Press any key to continue\n");
  getch();
  return mult;
}

int choose(int prompts, int mult) {
  for (const Entry& entry : kDrills) {
    if (entry.mult == mult) {
      mistake = static_cast<short>(entry.dosum(prompts));
      break;
    }
  }
  return mistake;
}

void resetState() {
  for (short& cell : crs) cell = 0;
  carry = nextCarry = first = odd = mistake = a = c = esc = 0;
  buffer[0] = buffer[1] = 0;
  mult = prompts = 0;
}

int main() {
  mult = static_cast<short>(setup());
  prompts = 1;
  for (;;) {
    // Prompts stay on until a drill is done without a mistake.
    do {
      mistake = static_cast<short>(choose(prompts, mult));
      if (esc == 1) return mistake;
    } while (mistake == 1);
    // Then without prompts, until two clean drills come in a row.
    prompts = 0;
    mistake = static_cast<short>(choose(prompts, mult));
    if (esc == 1 || mistake == 0) return mistake;
  }
}

}  // namespace kestrel
