// The drills for 12, 6, 7 and 5 run one frame over a list of mark cells,
// so what they do alike is checked here, one table per behaviour with
// rows for each of them: the texts and their rows, and the marks at each
// question. Their steps and the product on the answer row are checked
// with all the drills, in product_test.cpp. The files of 6, 7 and 5 hold
// what only that drill does; so does the end of this one for 12.
#include <gtest/gtest.h>

#include "support/drills.h"

namespace kestrel::testing {
namespace {

// ---- The four drills ----------------------------------------------------

// The texts of a drill and the rows they stand on.
struct TextsCase {
  const char* name;
  const RuleFacts* rule;
  std::vector<std::string> steps;  // the right answers for the number 1
  const char* entry[2];            // rows 1 and 2 before the number
  const char* ruleText[2];         // rows 1 and 2 once it is in
  const char* wellDone;            // row 2 after a clean drill
  int questionRow;                 // the question after a clean drill
};

void PrintTo(const TextsCase& c, std::ostream* os) { *os << c.name; }

class Texts : public ::testing::TestWithParam<TextsCase> {};

// A line of letters first, then the right answers: "wrong", "correct",
// and the closing after a mistake on rows 2 and 3; then a clean drill.
TEST_P(Texts, OnTheirRows) {
  const TextsCase& t = GetParam();
  std::vector<std::string> answers = {"x"};
  answers.insert(answers.end(), t.steps.begin(), t.steps.end());
  const std::vector<std::string> lines = drillLines("1", answers);
  {
    Session s;
    s.keys.typeEachWait(lines, [&](std::size_t i) {
      if (i == 0) {
        EXPECT_EQ(text(1), fullRow(t.entry[0]));
        EXPECT_EQ(text(2), fullRow(t.entry[1]));
      }
      if (i == 1) {
        EXPECT_EQ(text(1), fullRow(t.ruleText[0]));
        EXPECT_EQ(text(2), fullRow(t.ruleText[1]));
      }
      if (i == 2) {
        EXPECT_EQ(text(t.rule->wrongRow), fullRow("wrong"));
      }
      if (i == 3) {
        EXPECT_EQ(text(t.rule->wrongRow), fullRow("correct"));
      }
      if (i >= 1 && i + 1 < lines.size()) {  // at every question
        EXPECT_EQ(screen().cursorRow(), 3);
        EXPECT_EQ(screen().cursorCol(), 1);
      }
    });
    EXPECT_EQ(t.rule->dosum(s.practice, 1), 1);
    EXPECT_EQ(text(2), fullRow("now try to do it without any mistakes"));
    EXPECT_EQ(text(3), fullRow("do you wish to continue (y/n)?"));
  }
  Session s(keysOf(drillLines("1", t.steps)));
  EXPECT_EQ(t.rule->dosum(s.practice, 1), 0);
  EXPECT_EQ(text(2), fullRow(t.wellDone));
  for (int row = 3; row < t.questionRow; ++row) {
    EXPECT_EQ(text(row), fullRow("")) << "row " << row;
  }
  EXPECT_EQ(text(t.questionRow), fullRow("do you wish to continue (y/n)?"));
  EXPECT_EQ(s.practice.esc, 0);
}

INSTANTIATE_TEST_SUITE_P(
    MarkedRules, Texts,
    ::testing::Values(
        TextsCase{"x12",
                  &kTwelve,
                  {"2", "1"},
                  {"number?(maximum of 6 digits)", "then press enter"},
                  {"double and add the neighbour", "then press enter"},
                  "well done, no mistakes",
                  3},
        TextsCase{
            "x6",
            &kSix,
            {"6", "0"},
            {"number?(maximum of 6 digits)", "then press enter"},
            {"Add half the neighbour,round halves down", "Add five if odd"},
            "well done, no mistakes",
            3},
        // The well-done text is one cell shorter than the rule text's
        // second row, whose last "d" stays.
        TextsCase{"x7",
                  &kSeven,
                  {"7", "0"},
                  {"number?(maximum of 6 digits)", ""},
                  {"Double and add half the neighbour,",
                   "round halves down, add five if odd"},
                  "well done, no mistakes           d",
                  3},
        // The longer well-done text runs onto row 3 and puts the
        // question on row 4.
        TextsCase{"x5",
                  &kFive,
                  {"5", "0"},
                  {"number?(maximum of 6 digits)", ""},
                  {"Times zero and add half the neighbour,",
                   "round halves down, add five if odd"},
                  "well done, no mistakes",
                  4}),
    CaseName());

// A drill typed line by line, and rows 12 and 13 as the learner sees
// them at each question from the first on.
struct Walk {
  const char* name;
  const RuleFacts* rule;
  int prompts;
  std::vector<std::string> lines;  // the number, the answers, the last key
  std::vector<std::pair<std::string, std::string>> rows;
  int mistake;
  const char* product;
  const char* row12;  // what row 12 keeps at the end
};

void PrintTo(const Walk& c, std::ostream* os) { *os << c.name; }

class Marks : public ::testing::TestWithParam<Walk> {};

TEST_P(Marks, AtEachQuestion) {
  const Walk& t = GetParam();
  Session s;
  s.keys.typeEachWait(t.lines, [&](std::size_t i) {
    if (i < 1 || i > t.rows.size()) return;
    EXPECT_EQ(visible(12), t.rows[i - 1].first) << "before line " << i;
    EXPECT_EQ(visible(13), t.rows[i - 1].second) << "before line " << i;
  });
  EXPECT_EQ(t.rule->dosum(s.practice, t.prompts), t.mistake);
  EXPECT_EQ(answerRow(), t.product);
  EXPECT_EQ(visible(12), t.row12);
  EXPECT_EQ(visible(13), "");
}

INSTANTIATE_TEST_SUITE_P(
    MarkedRules, Marks,
    ::testing::Values(
        // The doubling mark and the plus move left step by step; the
        // carry of 2 out of the middle step shows as "+2".
        Walk{
            "x12PromptsOn",
            &kTwelve,
            1,
            {"99\n", "18\n", "28\n", "11\n", "y"},
            {{"5:0:4 10:9:3 13:2:4 14:*:4 15:9:3 17:+:4 20:0:4", ""},
             {"5:0:4 8:2:4 9:*:4 10:9:3 12:+:4 15:9:3 20:0:4", "12:+:2 13:1:2"},
             {"3:2:4 4:*:4 5:0:4 7:+:4 10:9:3 15:9:3 20:0:4", "7:+:2 8:2:2"}},
            0,
            "1188",
            "5:0:4 10:9:3 15:9:3 20:0:4"},
        // Each wrong answer (only the last digit of 18 or 28, a line of
        // letters) paints the step's marks and the right one hides them;
        // the red zeros stay.
        Walk{"x12WrongAnswersPromptsOff",
             &kTwelve,
             0,
             {"99\n", "8\n", "18\n", "8\n", "28\n", "x\n", "11\n", "y"},
             {{"10:9:3 15:9:3", ""},
              {"10:9:3 13:2:4 14:*:4 15:9:3 17:+:4 20:0:4", ""},
              {"10:9:3 15:9:3 20:0:4", ""},
              {"8:2:4 9:*:4 10:9:3 12:+:4 15:9:3 20:0:4", "12:+:2 13:1:2"},
              {"10:9:3 15:9:3 20:0:4", ""},
              {"3:2:4 4:*:4 5:0:4 7:+:4 10:9:3 15:9:3 20:0:4", "7:+:2 8:2:2"}},
             1,
             "1188",
             "5:0:4 10:9:3 15:9:3 20:0:4"},
        // The plus and ½ move left step by step; the odd 7 has its
        // add-five mark through its own step only, and its carry shows
        // as "+1" under the next plus.
        Walk{"x6PromptsOn",
             &kSix,
             1,
             {"27\n", "12\n", "6\n", "1\n", "y"},
             {{"5:0:4 10:2:3 15:7:3 17:+:4 19:" + kHalf + ":4 20:0:4",
               "15:+:2 16:5:2"},
              {"5:0:4 10:2:3 12:+:4 14:" + kHalf + ":4 15:7:3 20:0:4",
               "12:+:2 13:1:2"},
              {"5:0:4 7:+:4 9:" + kHalf + ":4 10:2:3 15:7:3 20:0:4", ""}},
             0,
             "162",
             "5:0:4 10:2:3 15:7:3 20:0:4"},
        // Only the last digit of 12 at the first step shows the plus, ½,
        // the trailing zero and the add-five mark, which goes when the
        // next step begins; letters at the last step show its plus, ½,
        // the carry hint and the leading zero.
        Walk{"x6WrongAnswersPromptsOff",
             &kSix,
             0,
             {"7\n", "2\n", "12\n", "x\n", "4\n", "y"},
             {{"10:7:3", ""},
              {"10:7:3 12:+:4 14:" + kHalf + ":4 15:0:4", "10:+:2 11:5:2"},
              {"10:7:3 15:0:4", ""},
              {"5:0:4 7:+:4 9:" + kHalf + ":4 10:7:3 15:0:4", "7:+:2 8:1:2"}},
             1,
             "42",
             "5:0:4 10:7:3 15:0:4"},
        // At the end of a step its marks are hidden before the next
        // step's are shown, so the cell just left of the digit done
        // shows the red ½ of the next step, not a hidden "*". The carry
        // of 2 out of the 9 shows as "+2".
        Walk{"x7PromptsOnShareACell",
             &kSeven,
             1,
             {"19\n", "23\n", "13\n", "1\n", "y"},
             {{"5:0:4 10:1:3 13:2:4 14:*:4 15:9:3 17:+:4 19:" + kHalf +
                   ":4 20:0:4",
               "15:+:2 16:5:2"},
              {"5:0:4 8:2:4 9:*:4 10:1:3 12:+:4 14:" + kHalf +
                   ":4 15:9:3 20:0:4",
               "10:+:2 11:5:2 12:+:2 13:2:2"},
              {"3:2:4 4:*:4 5:0:4 7:+:4 9:" + kHalf + ":4 10:1:3 15:9:3 20:0:4",
               "7:+:2 8:1:2"}},
             0,
             "133",
             "5:0:4 10:1:3 15:9:3 20:0:4"},
        // Only the last digit of 23 shows the step's marks, the trailing
        // zero and the add-five mark; a wrong last step shows its marks,
        // the carry hint "+2" and the leading zero.
        Walk{"x7WrongAnswersPromptsOff",
             &kSeven,
             0,
             {"9\n", "3\n", "23\n", "5\n", "6\n", "y"},
             {{"10:9:3", ""},
              {"8:2:4 9:*:4 10:9:3 12:+:4 14:" + kHalf + ":4 15:0:4",
               "10:+:2 11:5:2"},
              {"10:9:3 15:0:4", ""},
              {"3:2:4 4:*:4 5:0:4 7:+:4 9:" + kHalf + ":4 10:9:3 15:0:4",
               "7:+:2 8:2:2"}},
             1,
             "63",
             "5:0:4 10:9:3 15:0:4"},
        // "0*", the plus and ½ move left step by step, the ½ of the next
        // step showing in the cell of the "*" just hidden.
        Walk{"x5PromptsOnShareACell",
             &kFive,
             1,
             {"31\n", "5\n", "5\n", "1\n", "y"},
             {{"5:0:4 10:3:3 13:0:4 14:*:4 15:1:3 17:+:4 19:" + kHalf +
                   ":4 20:0:4",
               "15:+:2 16:5:2"},
              {"5:0:4 8:0:4 9:*:4 10:3:3 12:+:4 14:" + kHalf +
                   ":4 15:1:3 20:0:4",
               "10:+:2 11:5:2"},
              {"3:0:4 4:*:4 5:0:4 7:+:4 9:" + kHalf + ":4 10:3:3 15:1:3 20:0:4",
               ""}},
             0,
             "155",
             "5:0:4 10:3:3 15:1:3 20:0:4"},
        // A wrong first step shows "0*", the plus, ½, the trailing zero
        // and the add-five mark; a wrong last step its marks and the
        // leading zero.
        Walk{"x5WrongAnswersPromptsOff",
             &kFive,
             0,
             {"7\n", "0\n", "5\n", "2\n", "3\n", "y"},
             {{"10:7:3", ""},
              {"8:0:4 9:*:4 10:7:3 12:+:4 14:" + kHalf + ":4 15:0:4",
               "10:+:2 11:5:2"},
              {"10:7:3 15:0:4", ""},
              {"3:0:4 4:*:4 5:0:4 7:+:4 9:" + kHalf + ":4 10:7:3 15:0:4", ""}},
             1,
             "35",
             "5:0:4 10:7:3 15:0:4"}),
    CaseName());

// ---- The drill for 12 alone ---------------------------------------------

// The answer line is blanked before every reading: the wrong answer is
// gone when the question is asked again.
TEST(Rule12, AnswerLineBlankedBeforeEachReading) {
  Session s;
  s.keys.typeEachWait({"9\n", "123456789\n", "18\n", "10\n", "y"},
                      [&](std::size_t i) {
                        if (i == 2) {
                          EXPECT_EQ(text(3), fullRow(""));
                        }
                      });
  EXPECT_EQ(dosum12(s.practice, 1), 1);
  EXPECT_EQ(visible(15), "1:1:1 5:0:1 10:8:1");
}

}  // namespace
}  // namespace kestrel::testing
