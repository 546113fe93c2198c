// The catalogue _() reads in place of the C library's gettext: a
// compiled catalogue read safely whatever its bytes, and the closing
// question's letters of a translation.
#include <gtest/gtest.h>
#include <malloc.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/text.h"
#include "drill/drill.h"
#include "i18n/po.h"
#include "kestrel.h"
#include "support/script.h"
#include "terminal/renderer.h"

namespace kestrel::testing {
namespace {

const std::map<std::string, std::string> kTexts = {
    {"correct", "richtig"},
    {"closing question\004n", "\xd0\xbd"},  // "н"
    {"closing question\004y", "\xd1\x82"},  // "т"
};

// Sets a catalogue for one test, and English again after it.
struct Using {
  explicit Using(const Catalogue& catalogue) { useCatalogue(&catalogue); }
  ~Using() { useCatalogue(nullptr); }
  Using(const Using&) = delete;
  Using& operator=(const Using&) = delete;
};

TEST(Catalogue, ReadsTranslationsAndFallsBackToEnglish) {
  const Catalogue catalogue = Catalogue::fromMo(writeMo(kTexts));
  ASSERT_EQ(catalogue.size(), kTexts.size());
  const Using use(catalogue);
  EXPECT_STREQ(_("correct"), "richtig");
  EXPECT_STREQ(_("wrong"), "wrong");  // missing: English
  EXPECT_STREQ(C_("closing question", "y"), "\xd1\x82");
  EXPECT_STREQ(C_("other context", "y"), "y");
}

// What msgfmt writes besides plain entries: a newer minor revision of
// the same layout, a translation left empty (English stands), a plural
// found by its singular.
TEST(Catalogue, ReadsEveryEntryMsgfmtWrites) {
  std::string mo = writeMo({{"correct", "richtig"},
                            {"wrong", ""},
                            {std::string("apple\0apples", 12),
                             std::string("Apfel\0\xc3\x84pfel", 12)}});
  mo[4] = '\x01';  // minor revision 1
  const Catalogue catalogue = Catalogue::fromMo(mo);
  const Using use(catalogue);
  EXPECT_STREQ(_("correct"), "richtig");
  EXPECT_STREQ(_("wrong"), "wrong");
  EXPECT_STREQ(_("apple"), "Apfel");
}

TEST(Catalogue, ReadsTheOtherByteOrder) {
  std::string mo = writeMo(kTexts);
  // Every word of the header and the tables turned round.
  const std::size_t tables = 28 + 16 * kTexts.size();
  for (std::size_t at = 0; at + 4 <= tables; at += 4) {
    std::swap(mo[at], mo[at + 3]);
    std::swap(mo[at + 1], mo[at + 2]);
  }
  EXPECT_STREQ(Catalogue::fromMo(mo).find("correct"), "richtig");
}

TEST(Catalogue, DamagedBytesGiveEnglishNeverACrash) {
  const std::string good = writeMo(kTexts);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string badOffset = good;
  badOffset[28 + 4] = '\x7f';  // the first id's offset past the end
  badOffset[28 + 7] = '\x7f';
  std::string noNul = good;
  noNul.back() = 'x';  // the last string not ended
  std::string hugeCount = good;
  hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = '\xff';
  // The strings first, the tables at the end: cut by a byte, only the
  // last word of the tables is missing.
  const std::string tablesLast(
      "\xde\x12\x04\x95\0\0\0\0\x01\0\0\0\x2c\0\0\0\x34\0\0\0\0\0\0\0"
      "\0\0\0\0correct\0richtig\0\x07\0\0\0\x1c\0\0\0\x07\0\0\0\x24\0\0\0",
      60);
  ASSERT_STREQ(Catalogue::fromMo(tablesLast).find("correct"), "richtig");
  std::string revision = good;
  revision[7] = '\x01';  // a major revision of another layout
  const Case cases[] = {
      {"empty", ""},
      {"not a catalogue", "hello, world, hello, world, hello"},
      {"cut in the header", good.substr(0, 10)},
      {"cut in the tables", good.substr(0, 40)},
      {"cut in the strings", good.substr(0, good.size() - 5)},
      {"cut before the last NUL", good.substr(0, good.size() - 1)},
      {"cut in the last table", tablesLast.substr(0, tablesLast.size() - 1)},
      {"offset past the end", badOffset},
      {"string without its end", noNul},
      {"count beyond the file", hugeCount},
      {"another revision", revision},
  };
  for (const Case& c : cases) {
    const Catalogue catalogue = Catalogue::fromMo(c.bytes);
    EXPECT_TRUE(catalogue.empty()) << c.name;
    const Using use(catalogue);
    EXPECT_STREQ(_("correct"), "correct") << c.name;
  }
}

// A hand-made catalogue of `count` entries whose ids and texts all lie
// in one run of letters, each a suffix of the one before: the tables
// are honest, the strings overlap.
std::string overlapping(std::uint32_t count, std::uint32_t run) {
  std::string out;
  const auto word = [&out](std::uint32_t w) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((w >> (8 * i)) & 0xff);
  };
  const std::uint32_t originals = 28, translations = originals + 8 * count;
  const std::uint32_t strings = translations + 8 * count;
  for (std::uint32_t w :
       {0x950412deU, 0U, count, originals, translations, 0U, 0U})
    word(w);
  for (int table = 0; table < 2; ++table) {
    for (std::uint32_t i = 0; i < count; ++i) {
      word(run - i);
      word(strings + i);
    }
  }
  return out + std::string(run, 'a') + '\0';
}

TEST(Catalogue, OverlappingStringsTakeNeitherTimeNorMemory) {
  // 156 KB: read as it claims, a gigabyte of copies.
  const std::string mo = overlapping(9000, 12000);
  ASSERT_GT(mo.size(), 150'000U);
  const std::size_t before = mallinfo2().uordblks;
  const Catalogue catalogue = Catalogue::fromMo(mo);
  const std::size_t held = mallinfo2().uordblks - before;
  EXPECT_LT(held, 8 * mo.size());
  EXPECT_TRUE(catalogue.empty());
}

TEST(Catalogue, AnIdOrATextThatBeginsWithNulIsNoEntry) {
  const Catalogue catalogue = Catalogue::fromMo(writeMo({
      {std::string("\0hidden", 7), "versteckt"},
      {"correct", std::string("\0richtig", 8)},
      {"wrong", "falsch"},
      {std::string("plural\0plurals", 14),
       std::string("Mehrzahl\0Mehrzahlen", 19)},
  }));
  const Using use(catalogue);
  EXPECT_EQ(catalogue.size(), 2U);
  EXPECT_STREQ(_("correct"), "correct");
  EXPECT_STREQ(_("wrong"), "falsch");
  EXPECT_STREQ(_("plural"), "Mehrzahl");
  EXPECT_EQ(catalogue.find(""), nullptr);
}

TEST(ClosingQuestion, EndsOnTheNoLetterAndTheLatinLetterOfItsKey) {
  // н (U+043D), Н, т (U+0442): the Ukrainian letters.
  constexpr int kEn = 0x43d, kEnUpper = 0x41d, kTe = 0x442;
  const std::string en = "\xd0\xbd", te = "\xd1\x82";
  struct Case {
    const char* name;
    std::map<std::string, std::string> texts;
    std::vector<int> ending, goingOn;
  };
  const Case cases[] = {
      {"English", {}, {'n', 'N'}, {'y', 'Y', kEn, ' ', 'j'}},
      {"a Latin no letter: n and N as ever",
       {{"closing question\004n", "n"}, {"closing question key\004n", "n"}},
       {'n', 'N'},
       {'y', 'j'}},
      {"Ukrainian: н on the key of Y, т on N",
       {{"closing question\004y", te},
        {"closing question\004n", en},
        {"closing question key\004n", "y"}},
       {kEn, kEnUpper, 'y', 'Y'},
       {'n', 'N', kTe, 't'}},
      {"the key's letter in upper case",
       {{"closing question\004n", en}, {"closing question key\004n", "Y"}},
       {'y', 'Y'},
       {'n'}},
      {"no key given: n, as English",
       {{"closing question\004n", en}},
       {kEn, 'n', 'N'},
       {'y'}},
      {"a key that is no Latin letter: n",
       {{"closing question\004n", en}, {"closing question key\004n", en}},
       {kEn, 'n'},
       {'y'}},
      {"a key of two letters: n",
       {{"closing question\004n", en}, {"closing question key\004n", "yy"}},
       {'n'},
       {'y'}},
      {"a Latin no letter keeps n whatever its key says",
       {{"closing question\004n", "e"}, {"closing question key\004n", "k"}},
       {'e', 'E', 'n', 'N'},
       {'k', 'K'}},
  };
  for (const Case& c : cases) {
    const Catalogue catalogue = Catalogue::fromMo(writeMo(c.texts));
    const Using use(catalogue);
    for (const int key : c.ending)
      EXPECT_TRUE(endsPractice(key)) << c.name << ": " << key;
    for (const int key : c.goingOn)
      EXPECT_FALSE(endsPractice(key)) << c.name << ": " << key;
  }
  const Catalogue ukrainian = Catalogue::fromMo(writeMo(cases[2].texts));
  const Using use(ukrainian);
  EXPECT_STREQ(noLetter(), en.c_str());
  EXPECT_STREQ(yesLetter(), te.c_str());
}

TEST(ClosingQuestion, TakesEitherCaseOfLatinNoLetters) {
  for (const auto& [letter, other] :
       {std::pair{"\xc3\xa9", 0xc9}, std::pair{"\xc5\x82", 0x141},
        std::pair{"\xd1\x97", 0x407}, std::pair{"\xd2\x91", 0x490}}) {
    const Catalogue catalogue = Catalogue::fromMo(
        writeMo({{std::string("closing question\004n"), letter}}));
    const Using use(catalogue);
    EXPECT_TRUE(endsPractice(other)) << letter;
    EXPECT_TRUE(endsPractice(static_cast<int>(codePoints(letter)[0])))
        << letter;
  }
}

// The Ukrainian catalogue as built: on a keyboard left in its Latin
// layout the key of н types y and ends the practice, the key of т types
// n and goes on.
TEST(ClosingQuestion, UkrainianKeysAnswerAsTheyRead) {
  const Catalogue ukrainian = Catalogue::fromMo(readFile(
      std::string(KESTREL_LOCALE_BUILD_DIR) + "/uk/LC_MESSAGES/kestrel.mo"));
  ASSERT_FALSE(ukrainian.empty());
  const Using use(ukrainian);
  EXPECT_TRUE(endsPractice('y'));
  EXPECT_TRUE(endsPractice('Y'));
  EXPECT_FALSE(endsPractice('n'));
  EXPECT_FALSE(endsPractice('N'));
}

// The one table of choices the page's tests read too.
TEST(Languages, ChosenFromThePreferencesAsTheTableSays) {
  std::istringstream table(readFile(KESTREL_LANGUAGE_CASES));
  std::vector<std::string> have;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> preferences;
    std::string word;
    words >> word;
    if (word == "have") {
      while (words >> word) have.push_back(word);
      continue;
    }
    for (; word != "=>"; words >> word) {
      ASSERT_TRUE(words) << "no => in: " << line;
      if (word != "-") preferences.push_back(word);
    }
    std::string chosen;
    words >> chosen;
    EXPECT_EQ(chooseLanguage(preferences, have), chosen) << line;
  }
  EXPECT_FALSE(have.empty()) << "no have line in the table";
}

// Every text with a number gives it for %1$d as for %d: the endings,
// the explanation and the small-window notice, from a catalogue msgfmt
// compiled.
TEST(Catalogue, NumbersWrittenByPosition) {
  const Catalogue catalogue =
      Catalogue::fromMo(readFile(KESTREL_POSITIONAL_MO));
  ASSERT_FALSE(catalogue.empty());
  const Using use(catalogue);
  Practice practice;
  practice.mult = 7;
  practice.ending = Ending::kDone;
  EXPECT_EQ(endingWords(practice), "Regel 7: zweimal ohne Fehler (100%).");
  practice.ending = Ending::kStopped;
  EXPECT_EQ(endingWords(practice), "Du hast die Übung beendet (Regel 7).");
  EXPECT_EQ(smallWindowText(30), "16 Zeilen, 40 Spalten");
  Session s("12\nx");
  setup(s.practice);
  EXPECT_TRUE(
      s.keys.plain.ends_with("12\nMal 12.\nMal 12.\nMal 12.\n"
                             "Press any key to continue\n"))
      << s.keys.plain;
}

}  // namespace
}  // namespace kestrel::testing
