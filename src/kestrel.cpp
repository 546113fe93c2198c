// The practice flow: the introduction, the choice of the multiplier,
// then drills of that rule until it is done twice in a row without a
// mistake, or the learner asks to stop.
#include "kestrel.h"

#include <csignal>
#include <string>
#include <string_view>

#include "console/text.h"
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

int setup(Practice& practice) {
  printf("%s",
         // TRANSLATORS: the introduction, printed in the terminal as found
         // (80 columns), before the drill screen. Keep its 11 lines, each no
         // longer than 64 characters; the order of the rules stays as it is.
         _("Learn to multiply without knowing your tables. You learn a rule\n"
           "for each number rather than a table. You must learn them\n"
           "in a certain order which is: \n"
           "                  11,12,6,7,5,9,8,4,3\n"
           "                                        This is because\n"
           "the rule for 11 is the simplest, and each subsequent rule\n"
           "is only a bit different from its predecessor, for example \n"
           "the rule for multiplying by six is very similar to the rule\n"
           "for multiplying by twelve and so on. If you tried to learn\n"
           "the rule for multiplying by three before learning all the "
           "others\n"
           "you would get lost. Now type one of the numbers and press "
           "enter.\n"));
  for (;;) {
    if (scanf("%d", &practice.mult) == 1 && ruleFor(practice.mult) != nullptr)
      break;
    printf("%s",
           // TRANSLATORS: the refusal of a number that is not one of the nine,
           // in the terminal as found. Keep its 3 lines, each no longer than
           // 62 characters.
           _("no good, try again. The first number you put in must be one "
             "of\n"
             "the following:11,12,6,7,5,9,8,4,3.   11 is highly recommended "
             "\n"
             "to begin with. Type 11 then press enter.\n"));
  }
  // TRANSLATORS: the explanation once the multiplier is taken, in the
  // terminal as found; each %d is the multiplier (%1$d names it in any
  // order). Keep its 13 lines, each no longer than 64 characters.
  printf(_("You have decided to multiply something by %d.\n"
           "Next you have to think of a number to multiply by %d.\n"
           "When you have finished reading this think of a number\n"
           "and type it in followed by enter. Amazingly enough you can use\n"
           "this method to multiply numbers of any length but because of "
           "the\n"
           "width of the screen they mustn't be longer than six digits.\n"
           "No decimals. You could start with 11 times 123456 for "
           "instance.\n"
           "The program will keep nagging at you until you\n"
           "can do it without any prompts and without making any "
           "mistakes.\n"
           "If you are ever in doubt as to what answer to give try any old\n"
           "number and you will get a prompt. \n"
           "When the next screen appears type a number you want to "
           "multiply\n"
           "by %d and press enter.\n"),
         practice.mult, practice.mult, practice.mult);
  // TRANSLATORS: the last line of the explanation; one line of at most
  // 26 characters.
  printf("%s", _("Press any key to continue\n"));
  getch();
  return practice.mult;
}

int choose(Practice& practice, int prompts, int mult) {
  if (const Rule* rule = ruleFor(mult)) {
    practice.mistake = static_cast<short>(rule->dosum(practice, prompts));
  }
  return practice.mistake;
}

namespace {

void practise(Practice& practice) {
  practice.mult = static_cast<short>(setup(practice));
  practice.prompts = 1;
  for (;;) {
    // Prompts stay on until a drill is done without a mistake.
    do {
      practice.mistake =
          static_cast<short>(choose(practice, practice.prompts, practice.mult));
      if (practice.esc == 1) return;
    } while (practice.mistake == 1);
    // Then without prompts, until two clean drills come in a row.
    practice.prompts = 0;
    practice.mistake =
        static_cast<short>(choose(practice, practice.prompts, practice.mult));
    if (practice.esc == 1) return;
    if (practice.mistake == 0) {
      practice.ending = Ending::kDone;
      return;
    }
  }
}

// Every sentence of the ending goes through here, the multiplier
// put where the text has its %d, or %1$d as a translation may write it
// (taken as text, never as a format: "%%" is a "%").
std::string said(const char* text, int mult = 0) {
  // The texts come marked N_() and are translated here.
  const std::string_view words = _(text);
  std::string out;
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string_view rest = words.substr(at);
    if (rest.starts_with("%d")) {
      out += std::to_string(mult);
      at += 1;
    } else if (rest.starts_with("%1$d")) {
      out += std::to_string(mult);
      at += 3;
    } else if (rest.starts_with("%%")) {
      out += '%';
      at += 1;
    } else {
      out += words[at];
    }
  }
  return out;
}

}  // namespace

void main(Practice& practice) {
  try {
    practise(practice);
  } catch (const Interrupted& stop) {
    // Ctrl-C, and the page's Stop, which arrives as the same interrupt.
    if (stop.signal == SIGINT) practice.ending = Ending::kStopped;
    throw;
  }
}

std::string endingWords(const Practice& practice) {
  // Before a valid choice the multiplier may hold a refused number.
  const int mult = ruleFor(practice.mult) != nullptr ? practice.mult : 0;
  // Why the practice ended: one line below the drill in the terminal,
  // and the page's end notice.
  switch (practice.ending) {
    case Ending::kNone:
      return "";
    case Ending::kDone:
      // TRANSLATORS: an ending's words, below the drill and in the
      // page's notice; %d the multiplier; at most 64 characters.
      return said(N_("The rule for %d: done twice in a row without a mistake."),
                  mult);
    case Ending::kAnswered:
      return said(
          // TRANSLATORS: an ending's words, below the drill and in the
          // page's notice; %d the multiplier; at most 64 characters.
          N_("The rule for %d: you answered n, so the practice stopped."),
          mult);
    case Ending::kStopped:
      // TRANSLATORS: an ending's words, below the drill and in the
      // page's notice; at most 64 characters.
      if (mult == 0) return said(N_("You stopped the practice."));
      // TRANSLATORS: an ending's words, below the drill and in the
      // page's notice; %d the multiplier; at most 64 characters.
      return said(N_("The rule for %d: you stopped the practice."), mult);
    case Ending::kRefused:
      // TRANSLATORS: an ending's words, below the drill and in the
      // page's notice; %d the multiplier; at most 64 characters.
      return said(N_("The rule for %d: the number 1 was refused."), mult);
  }
  return "";
}

}  // namespace kestrel
