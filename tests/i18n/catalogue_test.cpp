// The catalogue _() reads in place of the C library's gettext: a
// compiled catalogue read safely whatever its bytes, and the closing
// question's letters of a translation.
#include <gtest/gtest.h>

#include <string>

#include "console/text.h"
#include "drill/drill.h"
#include "i18n/po.h"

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

TEST(ClosingQuestion, EndsOnNAndOnTheTranslationsOwnNoLetter) {
  struct Case {
    int key;
    bool ends;
  };
  // English: n and N end, anything else goes on.
  for (const Case c : {Case{'n', true}, Case{'N', true}, Case{'y', false},
                       Case{0x43d, false}, Case{' ', false}}) {
    EXPECT_EQ(endsPractice(c.key), c.ends) << c.key;
  }
  const Catalogue ukrainian = Catalogue::fromMo(writeMo(kTexts));
  const Using use(ukrainian);
  EXPECT_STREQ(noLetter(), "\xd0\xbd");
  EXPECT_STREQ(yesLetter(), "\xd1\x82");
  // "н" and "Н" as the key decoder gives them, and n, N still.
  for (const Case c :
       {Case{0x43d, true}, Case{0x41d, true}, Case{'n', true}, Case{'N', true},
        Case{0x442, false}, Case{'y', false}, Case{0x43c, false}}) {
    EXPECT_EQ(endsPractice(c.key), c.ends) << c.key;
  }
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

}  // namespace
}  // namespace kestrel::testing
