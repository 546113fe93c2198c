// The catalogue _() reads in place of the C library's gettext: a
// compiled catalogue read safely whatever its bytes, and the closing
// question's letters of a translation.
#include <gtest/gtest.h>
#include <malloc.h>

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
  std::string revision = good;
  revision[7] = '\x01';  // a major revision of another layout
  const Case cases[] = {
      {"empty", ""},
      {"not a catalogue", "hello, world, hello, world, hello"},
      {"cut in the header", good.substr(0, 10)},
      {"cut in the tables", good.substr(0, 40)},
      {"cut in the strings", good.substr(0, good.size() - 5)},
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
