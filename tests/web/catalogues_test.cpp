// The page's choice of a catalogue by the language it asks for, over
// tables as po/embed.cmake writes them.
#include "web/catalogues.h"

#include <gtest/gtest.h>

namespace kestrel::testing {
namespace {

const std::string_view kIds[] = {"correct", "wrong", {}};
const EmbeddedText kGerman[] = {{0, "richtig"}, {1, "falsch"}, {-1, {}}};
// An id beyond the table is left out, never read.
const EmbeddedText kBrazilian[] = {{0, "certo"}, {7, "x"}, {-1, {}}};
const EmbeddedText kDutch[] = {{-1, {}}};  // nothing translated yet
const EmbeddedCatalogue kEmbedded[] = {
    {"de", kGerman}, {"pt_BR", kBrazilian}, {"nl", kDutch}, {nullptr, nullptr}};

TEST(PageCatalogues, ChoosesByLanguageAndCountryElseEnglish) {
  struct Case {
    const char* lang;
    const char* correct;  // null: English
  };
  const Case cases[] = {
      {"de", "richtig"},      {"de-AT", "richtig"}, {"DE_de.UTF-8", "richtig"},
      {"pt-BR", "certo"},     {"pt_br", "certo"},   {"pt", nullptr},
      {"nl", nullptr},        {"xx", nullptr},      {"", nullptr},
      {"../de", nullptr},     {"de\n", nullptr},    {"en-US", nullptr},
      {"zh-Hant-TW", nullptr}};
  for (const Case& c : cases) {
    const Catalogue* catalogue = catalogueFor(c.lang, kIds, kEmbedded);
    if (c.correct == nullptr) {
      EXPECT_EQ(catalogue, nullptr) << c.lang;
    } else {
      ASSERT_NE(catalogue, nullptr) << c.lang;
      EXPECT_STREQ(catalogue->find("correct"), c.correct) << c.lang;
    }
  }
  const Catalogue* brazilian = catalogueFor("pt-BR", kIds, kEmbedded);
  ASSERT_NE(brazilian, nullptr);
  EXPECT_EQ(brazilian->find("wrong"), nullptr);  // missing: English
  EXPECT_EQ(brazilian->size(), 1U);
}

}  // namespace
}  // namespace kestrel::testing
