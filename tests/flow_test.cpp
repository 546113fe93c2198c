// The practice flow: introduction, the multiplier question, the
// explanation, and the loop of drills with prompts on, then off.
#include <gtest/gtest.h>

#include <csignal>

#include "kestrel.h"
#include "rules/rules.h"
#include "support/script.h"

namespace kestrel::testing {
namespace {

// The tests compare this with the printed text byte for byte, so the blank before a line end, as
// after "which is:", counts as much as the words.
const char* const kIntroduction =
    "Learn to multiply without knowing your tables. You learn a rule\n"
    "for each number rather than a table. You must learn them\n"
    "in a certain order which is: \n"
    "                  11,12,6,7,5,9,8,4,3\n"
    "                                        This is because\n"
    "the rule for 11 is the simplest, and each subsequent rule\n"
    "is only a bit different from its predecessor, for example \n"
    "the rule for multiplying by six is very similar to the rule\n"
    "for multiplying by twelve and so on. If you tried to learn\n"
    "the rule for multiplying by three before learning all the others\n"
    "you would get lost. Now type one of the numbers and press enter.\n";

// Expected once after each refused line, right behind the echo of what was typed.
const char* const kNoGood =
    "no good, try again. The first number you put in must be one of\n"
    "the following:11,12,6,7,5,9,8,4,3.   11 is highly recommended \n"
    "to begin with. Type 11 then press enter.\n";

// The text expected once multiplier m is taken. Only the three places that name m vary; the
// example "11 times 123456" stays the same for every rule.
std::string explanation(int m) {
  const std::string n = std::to_string(m);
  return "You have decided to multiply something by " + n +
         ".\n"
         "Next you have to think of a number to multiply by " +
         n +
         ".\n"
         "When you have finished reading this think of a number\n"
         "and type it in followed by enter. Amazingly enough you can use\n"
         "this method to multiply numbers of any length but because of the\n"
         "width of the screen they mustn't be longer than six digits.\n"
         "No decimals. You could start with 11 times 123456 for instance.\n"
         "The program will keep nagging at you until you\n"
         "can do it without any prompts and without making any mistakes.\n"
         "If you are ever in doubt as to what answer to give try any old\n"
         "number and you will get a prompt. \n"
         "When the next screen appears type a number you want to multiply\n"
         "by " +
         n +
         " and press enter.\n"
         "Press any key to continue\n";
}

TEST(Flow, IntroductionRefusalsAndExplanation) {
  // Seven lines are refused, "+11" is taken, and x answers "Press any key". 65547 is 65536 + 11,
  // so a value cut to 16 bits would pass for 11.
  Session s("10\n2\n13\n0\n-11\nabc def\n65547\n+11\nx");
  EXPECT_EQ(setup(s.practice), 11);
  std::string expected = kIntroduction;
  // 65547 is beyond the 16-bit range, not 11.
  for (const char* typed : {"10", "2", "13", "0", "-11", "abc def", "65547"}) {
    // A refused line is echoed whole and refused once: "abc def" brings one refusal, not one for
    // each word.
    expected += std::string(typed) + "\n" + kNoGood;
  }
  // The echo keeps the sign as typed while the explanation shows the plain number. The x leaves no
  // trace in the text.
  expected += "+11\n" + explanation(11);
  EXPECT_EQ(s.keys.plain, expected);
  EXPECT_EQ(s.keys.drills, 0);  // nothing but plain text so far
}

TEST(Flow, EveryRuleIsTaken) {
  for (int m : {11, 12, 6, 7, 5, 9, 8, 4, 3}) {
    Session s(std::to_string(m) + "\nx");
    EXPECT_EQ(setup(s.practice), m);
    // The words before the number and the full stop after it pin it at both ends, so a longer
    // number holding the same digits would not match.
    EXPECT_NE(
        s.keys.plain.find("multiply something by " + std::to_string(m) + ".\n"),
        std::string::npos);
  }
}

// The multipliers the practice takes are those of the rule table, tested
// in the order they are taught.
TEST(Flow, RuleTableHoldsTheNineInTeachingOrder) {
  // A vector keeps the order, so a table with the right nine rules in another order fails too.
  std::vector<int> mults;
  for (const Rule& rule : kRules) mults.push_back(rule.mult);
  EXPECT_EQ(mults, (std::vector<int>{11, 12, 6, 7, 5, 9, 8, 4, 3}));
}

// A drill of 11 on the number 3: right ("3", "3") or with a mistake.
const char* const kClean = "3\n3\n3\n";
// The number 3, the wrong answer 4, then the two right answers, as 11 times 3 is 33. The wrong
// answer costs one more line than a clean drill has.
const char* const kWrong = "3\n4\n3\n3\n";

struct LoopCase {
  const char* name;
  // The size of this list is also the number of drills the test expects to be run.
  std::vector<std::string> drills;  // each drill's keys, closing key included
};

// GoogleTest finds this overload by the argument's type and shows the case's name in place of its
// raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class FlowLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(FlowLoop, EndsWhereItShould) {
  const LoopCase& t = GetParam();
  std::string keys = "11\nx";
  for (const auto& drill : t.drills) keys += drill;
  Session s(keys);
  kestrel::main(s.practice);
  // A loop that stops too early leaves keys over; one that runs on too long finds no input and
  // throws InputClosed. Together with the count below this pins the exact end.
  EXPECT_EQ(s.keys.keysLeft(), 0u);
  EXPECT_EQ(s.keys.drills, static_cast<int>(t.drills.size()));
}

// Two clean drills in a row end the loop. In mistakesKeepItGoing the second drill is clean but the
// third is not, so the fourth starts the count again and the fifth ends it. The closing key of the
// last drill is still read, so each script holds one for it.
INSTANTIATE_TEST_SUITE_P(
    Flow, FlowLoop,
    ::testing::Values(
        LoopCase{"twoCleanDrills",
                 {std::string(kClean) + "y", std::string(kClean) + "y"}},
        LoopCase{"mistakesKeepItGoing",
                 {std::string(kWrong) + "y", std::string(kClean) + "y",
                  std::string(kWrong) + "y", std::string(kClean) + "y",
                  std::string(kClean) + "y"}},
        LoopCase{"nStopsWithPromptsOn", {std::string(kWrong) + "n"}},
        LoopCase{"capitalNStopsWithPromptsOff",
                 {std::string(kClean) + "y", std::string(kWrong) + "N"}},
        LoopCase{"anyOtherKeyGoesOn",
                 {std::string(kWrong) + "\n", std::string(kWrong) + "\x01",
                  std::string(kClean) + "q", std::string(kClean) + "Y"}}),
    CaseName());

TEST(Flow, PromptsGoOffAfterTheFirstCleanDrillForGood) {
  // Drills: wrong (prompts on), clean (on), wrong (off), clean (off),
  // clean (off): the red zero at (12, 5) shows up front only with prompts.
  Session s;
  std::vector<bool> upFront;
  std::vector<std::string> lines = {"11\n", "x"};
  for (const char* drill : {kWrong, kClean, kWrong, kClean, kClean}) {
    lines.push_back("3\n");  // the number
    // Skips the "3\n" already added as the number, leaving the answers: "4\n3\n3\n" for a wrong
    // drill, which the loop cuts into three lines. Each piece keeps its line feed, and since both
    // scripts end in one, find always succeeds.
    std::string rest = std::string(drill).substr(2);
    for (std::size_t at = 0; at < rest.size();) {
      const std::size_t end = rest.find('\n', at);
      lines.push_back(rest.substr(at, end - at + 1));
      at = end + 1;
    }
    lines.push_back("y");
  }
  s.keys.typeEachWait(lines, [&](std::size_t i) {
    // Just after a number is entered the first answer is awaited.
    if (i >= 3 && lines[i - 1] == "3\n" && screen().cursorRow() == 3 &&
        text(12, 10, 10) == "3" && text(15, 10, 10) == " ") {
      upFront.push_back(colourAt(12, 5) == kRed && charAt(12, 5) == '0');
    }
  });
  kestrel::main(s.practice);
  // One entry for each drill. The mistake in the third doesn't bring the prompts back for the
  // fourth, and a condition above that never held would leave the list too short.
  EXPECT_EQ(upFront, (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(s.keys.drills, 5);
}

TEST(Flow, TextAfterTheMultiplierStaysPending) {
  // "11 7": the first answer question takes 7 without waiting (wrong
  // for the number 3), then the drill goes on.
  Session s("11 7\nx3\n3\n3\nn");
  kestrel::main(s.practice);
  EXPECT_EQ(s.practice.mistake, 1);
  EXPECT_EQ(s.practice.esc, 1);
  EXPECT_EQ(s.keys.keysLeft(), 0u);
}

TEST(Flow, EndOfInputEndsEveryWait) {
  // The input runs dry at a different wait each time: the multiplier, untouched or half typed, the
  // key after the explanation, the number, and an answer. A number without its enter is not taken
  // as an entry.
  for (const char* keys : {"", "1", "11\n", "11\nx12", "11\nx3\n3"}) {
    Session s(keys);
    EXPECT_THROW(kestrel::main(s.practice), InputClosed) << "keys " << keys;
  }
}

// Each way a practice ends is recorded in it, and told in its words.
struct EndingCase {
  const char* name;
  const char* keys;
  bool interrupted;  // the input runs dry with Ctrl-C
  Ending ending;
  const char* words;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class FlowEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(FlowEnding, IsRecordedAndTold) {
  const EndingCase& t = GetParam();
  Session s(t.keys);
  if (t.interrupted) {
    // Replaces what happens when the keys run out, so it must be set before the practice starts.
    s.keys.onDry = [](ScriptedKeys&) { throw Interrupted{SIGINT}; };
    EXPECT_THROW(kestrel::main(s.practice), Interrupted);
  } else {
    kestrel::main(s.practice);
  }
  // Checked after the exception has left main as well, so the ending has to be recorded before it
  // gets out.
  EXPECT_EQ(s.practice.ending, t.ending);
  EXPECT_EQ(endingWords(s.practice), t.words);
}

// A refused number ends the practice by a normal return, unlike a refused multiplier, which is
// asked for again. In stoppedBeforeAChoice 10 is refused, so the words name no rule.
INSTANTIATE_TEST_SUITE_P(
    Flow, FlowEnding,
    ::testing::Values(
        EndingCase{"twiceClean", "11\nx3\n3\n3\ny3\n3\n3\ny", false,
                   Ending::kDone,
                   "The rule for 11: done twice in a row without a mistake."},
        EndingCase{"answeredN", "11\nx3\n4\n3\n3\nN", false, Ending::kAnswered,
                   "The rule for 11: you answered n, so the practice "
                   "stopped."},
        EndingCase{"refused", "9\nx1\n", false, Ending::kRefused,
                   "The rule for 9: the number 1 was refused."},
        EndingCase{"stoppedInADrill", "6\nx12\n", true, Ending::kStopped,
                   "The rule for 6: you stopped the practice."},
        EndingCase{"stoppedBeforeAChoice", "10\n", true, Ending::kStopped,
                   "You stopped the practice."}),
    CaseName());

TEST(Flow, EndOfInputOrAnotherSignalTellsNothing) {
  // Copies that outlive the sessions, each of which ends with its own block before the next one
  // starts.
  Practice ended, killed;
  {
    Session s("11\nx3\n");
    EXPECT_THROW(kestrel::main(s.practice), InputClosed);
    ended = s.practice;
  }
  {
    Session s("11\nx3\n");
    // Only the signal differs from the interrupted cases above: SIGINT is told as a stop by the
    // user, SIGTERM is not.
    s.keys.onDry = [](ScriptedKeys&) { throw Interrupted{SIGTERM}; };
    EXPECT_THROW(kestrel::main(s.practice), Interrupted);
    killed = s.practice;
  }
  // Both runs broke off inside a drill with 11 chosen, yet not even the rule is named.
  for (const Practice* p : {&ended, &killed}) {
    EXPECT_EQ(p->ending, Ending::kNone);
    EXPECT_EQ(endingWords(*p), "");
  }
}

}  // namespace
}  // namespace kestrel::testing
