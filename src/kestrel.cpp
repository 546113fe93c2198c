// The practice flow: the introduction, the choice of the multiplier,
// then drills of that rule until it is done twice in a row without a
// mistake, or the learner asks to stop.
#include "kestrel.h"

#include <string>

#include "drill/drill.h"
#include "rules/rules.h"

namespace kestrel {

std::string ruleOrder() {
  std::string order;
  for (const Rule& rule : kRules) {
    if (!order.empty()) order += ", ";
    order += std::to_string(rule.mult);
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
    if (scanf("%d", &state::mult) == 1 && ruleFor(state::mult) != nullptr)
      break;
    printf("no good, try again. The first number you put in must be one of\n");
    printf("the following:11,12,6,7,5,9,8,4,3.   11 is highly recommended \n");
    printf("to begin with. Type 11 then press enter.\n");
  }
  printf("You have decided to multiply something by %d.\n", state::mult);
  printf("Next you have to think of a number to multiply by %d.\n",
         state::mult);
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
  printf("by %d and press enter.\n", state::mult);
  printf("Press any key to continue\n");
  getch();
  return state::mult;
}

int choose(int prompts, int mult) {
  if (const Rule* rule = ruleFor(mult)) {
    state::mistake = static_cast<short>(rule->dosum(prompts));
  }
  return state::mistake;
}

void resetState() {
  for (short& cell : state::crs) cell = 0;
  state::carry = state::nextCarry = state::first = state::odd = state::mistake =
      state::a = state::c = state::esc = 0;
  state::buffer[0] = state::buffer[1] = 0;
  state::mult = state::prompts = 0;
}

int main() {
  state::mult = static_cast<short>(setup());
  state::prompts = 1;
  for (;;) {
    // Prompts stay on until a drill is done without a mistake.
    do {
      state::mistake = static_cast<short>(choose(state::prompts, state::mult));
      if (state::esc == 1) return state::mistake;
    } while (state::mistake == 1);
    // Then without prompts, until two clean drills come in a row.
    state::prompts = 0;
    state::mistake = static_cast<short>(choose(state::prompts, state::mult));
    if (state::esc == 1 || state::mistake == 0) return state::mistake;
  }
}

}  // namespace kestrel
