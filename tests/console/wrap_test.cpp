// Plain text wrapped at blanks: lines that fit stay as they are, a line
// wider than a row breaks between words or between ideographs, a word
// longer than a row breaks at the row's end, and widths count a
// terminal's columns, not bytes.
#include "console/wrap.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

struct WrapCase {
  const char* name;
  int width;
  int used;  // characters on the row before the text
  std::string text;
  std::string wrapped;
  int usedAfter;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksOnlyAtBlanks) {
  const WrapCase& c = GetParam();
  int used = c.used;
  EXPECT_EQ(wrapText(c.text, c.width, used), c.wrapped);
  EXPECT_EQ(used, c.usedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Wrap,
    ::testing::Values(
        // A line that fits keeps its blanks, a trailing one included,
        // and so does a line exactly as wide as the row.
        WrapCase{"fits", 30, 0, "in a certain order which is: \n",
                 "in a certain order which is: \n", 0},
        WrapCase{"fitsExactly", 7, 0, "abc def", "abc def", 7},
        WrapCase{"indentedAndFits", 50, 0, "      11,12,6\n  x  y",
                 "      11,12,6\n  x  y", 6},
        // Wider than the row: whole words and numbers on each row.
        WrapCase{"words", 30, 0,
                 "the rule for 11 is the simplest, and each subsequent rule\n",
                 "the rule for 11 is the\nsimplest, and each subsequent\n"
                 "rule\n",
                 0},
        WrapCase{"number", 40, 0,
                 "No decimals. You could start with 11 times 123456 for "
                 "instance.",
                 "No decimals. You could start with 11\n"
                 "times 123456 for instance.",
                 26},
        // The blanks at a break go, those between words that fit stay;
        // an indent that leaves no room for the first word goes.
        WrapCase{"blanksAtABreak", 10, 0, "ab.   cd   efgh", "ab.   cd\nefgh",
                 4},
        WrapCase{"indentTooWide", 20, 0,
                 "                                        This is because",
                 "This is because", 15},
        WrapCase{"trailingBlanksBeyondTheRow", 4, 0, "abcd  \nx", "abcd\nx", 1},
        // Blanks at the end that fit take their columns: the next text
        // goes on after them.
        WrapCase{"trailingBlanksCount", 10, 2, "ab   ", "ab   ", 7},
        // Only a word longer than a row breaks inside, on rows of its
        // own.
        WrapCase{"longWord", 4, 0, "x abcdefghij y", "x\nabcd\nefgh\nij y", 4},
        WrapCase{"longWordFillsRows", 3, 0, "abcdef", "abc\ndef", 3},
        // Characters, not bytes: é is two bytes and one character, and
        // a long word breaks between characters.
        WrapCase{"codePoints", 5, 0, "été à\nééé ééé", "été à\nééé\nééé", 3},
        WrapCase{"longWordOfCodePoints", 4, 0, "éééééé", "éééé\néé", 2},
        // Columns, not characters: a wide character takes two, a
        // combining mark none, and a long word breaks before a wide
        // character that would not fit whole.
        WrapCase{"wideColumns", 6, 0, "\u4e2d\u6587 ab", "\u4e2d\u6587\nab", 2},
        WrapCase{"combiningMarks", 4, 0, "e\u0301e\u0301e\u0301e\u0301 x",
                 "e\u0301e\u0301e\u0301e\u0301\nx", 1},
        WrapCase{"longWordBeforeAWideCharacter", 3, 0, "ab\u4e2d", "ab\n\u4e2d",
                 2},
        // Between ideographs a line may break without a blank, never
        // before closing punctuation nor after opening punctuation;
        // Korean keeps its words whole, and a number beside an
        // ideograph stays whole.
        WrapCase{"ideographs", 6, 0, "\u4e00\u4e8c\u4e09\u56db\u4e94",
                 "\u4e00\u4e8c\u4e09\n\u56db\u4e94", 4},
        WrapCase{"closingPunctuation", 6, 0,
                 "\u4e00\u4e8c\u4e09\u3002\u56db\u4e94",
                 "\u4e00\u4e8c\n\u4e09\u3002\u56db\n\u4e94", 2},
        WrapCase{"openingPunctuation", 8, 0,
                 "\u4e00\u4e8c\u4e09\u300c\u56db\u4e94\u300d",
                 "\u4e00\u4e8c\u4e09\n\u300c\u56db\u4e94\u300d", 8},
        WrapCase{"bracketsRoundANumber", 10, 0,
                 "\u4e00\u4e8c\u4e09\uff08123456\uff09",
                 "\u4e00\u4e8c\u4e09\n\uff08123456\uff09", 10},
        WrapCase{"koreanWords", 9, 0, "\ud55c\uad6d\uc5b4 \ub2e8\uc5b4\ub4e4",
                 "\ud55c\uad6d\uc5b4\n\ub2e8\uc5b4\ub4e4", 6},
        WrapCase{"kanaAndLatin", 7, 0, "\u30ab\u30fc\u30c9abc",
                 "\u30ab\u30fc\u30c9\nabc", 3},
        // Text that goes on from a row part taken: its first word fits
        // there or starts the next row.
        WrapCase{"goesOnFromTheRow", 5, 3, "ab cd", "ab\ncd", 2},
        WrapCase{"goesOnToTheNextRow", 5, 4, "ab", "\nab", 2},
        WrapCase{"eachLineOnItsOwn", 4, 0, "aa bb\n\ncc dd\n",
                 "aa\nbb\n\ncc\ndd\n", 0},
        // No width known: nothing changes.
        WrapCase{"noWidth", 0, 2, "a very long line indeed\nabc",
                 "a very long line indeed\nabc", 3}),
    [](const ::testing::TestParamInfo<WrapCase>& test) {
      return std::string(test.param.name);
    });

struct JoinCase {
  const char* name;
  int width;
  std::string text;
  std::string joined;
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class Paragraphs : public ::testing::TestWithParam<JoinCase> {};

TEST_P(Paragraphs, JoinLinesWhoseSentenceRunsOn) {
  const JoinCase& c = GetParam();
  EXPECT_EQ(joinRunOnLines(c.text, c.width), c.joined);
}

// The introduction's first lines, the indented list and the words after
// it, in short.
const std::string kIntro =
    "You learn a rule\nfor each number. You must learn them\n"
    "in this order: \n   11,12,6\n   This is because\nthe rule for 11\n"
    "is simplest.\n\nNext\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, Paragraphs,
    ::testing::Values(
        // Every line fits (a blank beyond the row's end included): the
        // text stands as it is.
        JoinCase{"fits", 36, kIntro, kIntro},
        JoinCase{"fitsButForATrailingBlank", 4, "abc \nd", "abc \nd"},
        JoinCase{"noWidth", 0, kIntro, kIntro},
        // One line too wide: a line joins the next unless it ends a
        // sentence, the next one starts with a blank (the list, the
        // indented words) or is empty; a trailing blank stands for the
        // one between.
        JoinCase{"runsOn", 30, kIntro,
                 "You learn a rule for each number. You must learn them "
                 "in this order: \n   11,12,6\n   This is because the rule "
                 "for 11 is simplest.\n\nNext\n"},
        JoinCase{"sentenceEnds", 5, "a, b!\nc?\nd:\ne", "a, b!\nc?\nd:\ne"},
        JoinCase{"trailingBlanks", 5, "so on \nand on and on",
                 "so on and on and on"},
        // Lines of ideographs join without a blank; 。 ends a sentence.
        JoinCase{"ideographs", 3, "学习规则\n的顺序。\n然后",
                 "学习规则的顺序。\n然后"}),
    [](const ::testing::TestParamInfo<JoinCase>& test) {
      return std::string(test.param.name);
    });

// Joined, then wrapped: the orphan of a line broken on its own goes.
TEST(Wrap, ParagraphsLeaveNoOrphan) {
  const std::string text =
      "No decimals. You could start with 11 times 123456 for\n"
      "instance. The program will keep nagging at you until you\n"
      "can do it.\n";
  int used = 0;
  EXPECT_EQ(wrapText(text, 40, used),
            "No decimals. You could start with 11\ntimes 123456 for\n"
            "instance. The program will keep nagging\nat you until you\n"
            "can do it.\n");
  used = 0;
  EXPECT_EQ(wrapParagraphs(text, 40, used),
            "No decimals. You could start with 11\n"
            "times 123456 for instance. The program\n"
            "will keep nagging at you until you can\ndo it.\n");
  EXPECT_EQ(used, 0);
}

TEST(Wrap, CharactersAreCodePoints) {
  EXPECT_EQ(characters(""), 0u);
  EXPECT_EQ(characters("abc"), 3u);
  EXPECT_EQ(characters("½ été €"), 7u);
}

TEST(Wrap, ColumnsOfATerminalsRow) {
  EXPECT_EQ(columns("½ été €"), 7u);
  EXPECT_EQ(columns("\u4e2d\u6587\uff0cab"), 8u);
  EXPECT_EQ(columns("e\u0301\u200b"), 1u);
  // Bytes that make no character take a column each.
  EXPECT_EQ(columns("a\xe4\xff\x80"
                    "b"),
            5u);
}

}  // namespace
}  // namespace kestrel
