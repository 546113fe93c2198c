// Every catalogue of po/ against the screen: the width test over each
// entry (a drill text keeps the rows and columns of the English and
// covers what it covers; a plain text keeps its lines, none longer than
// the English's longest), and a whole drill of each rule in each
// language, which must leave the drill's digits, marks and answers as
// the English run does and no scrap of an earlier text on the text rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/charset.h"
#include "console/text.h"
#include "console/wrap.h"
#include "i18n/po.h"
#include "rules/rules.h"
#include "support/drills.h"
#include "support/script.h"

namespace kestrel::testing {
namespace {

const std::vector<PoEntry>& templateEntries() {
  static const std::vector<PoEntry> entries = readPo(KESTREL_POT);
  return entries;
}

std::vector<std::string> languages() {
  std::vector<std::string> langs;
  std::istringstream in(readFile(KESTREL_LINGUAS));
  for (std::string lang; in >> lang;) {
    if (lang[0] != '#') langs.push_back(lang);
  }
  return langs;
}

Catalogue catalogueOf(const std::string& lang) {
  return Catalogue::fromMo(readFile(std::string(KESTREL_LOCALE_BUILD_DIR) +
                                    "/" + lang + "/LC_MESSAGES/kestrel.mo"));
}

Catalogue misfitCatalogue() {
  return Catalogue::fromMo(readFile(KESTREL_MISFIT_MO));
}

struct Using {
  explicit Using(const Catalogue& catalogue) { useCatalogue(&catalogue); }
  ~Using() { useCatalogue(nullptr); }
  Using(const Using&) = delete;
  Using& operator=(const Using&) = delete;
};

bool isDrillText(const PoEntry& e) {
  return e.context.empty() && (e.refs.find("src/drill/") != std::string::npos ||
                               e.refs.find("src/rules/") != std::string::npos);
}

// Whether the tutor's screen shows the entry: not only the page's own
// texts, the screen reader's words, the desktop entry's or the
// metainfo's, which have room of their own.
bool onScreen(const PoEntry& e) {
  std::istringstream refs(e.refs);
  for (std::string ref; refs >> ref;) {
    const bool elsewhere = ref.starts_with("web/") ||
                           ref.starts_with("data/") ||
                           ref.starts_with("src/terminal/reader.cpp") ||
                           ref.starts_with("src/console/screen.h");
    if (!elsewhere) return true;
  }
  return false;
}

bool allBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// What is wrong with `text` as the translation of the drill text
// `english`, or nothing.
std::string drillMisfit(const std::string& english, const std::string& text) {
  const std::vector<TextRow> en = rowsOf(english), tr = rowsOf(text);
  if (tr.size() != en.size()) {
    return "takes " + std::to_string(tr.size()) + " rows, the English " +
           std::to_string(en.size());
  }
  for (std::size_t i = 0; i < en.size(); ++i) {
    const std::string row = "row " + std::to_string(i + 1);
    if (tr[i].splits) return row + " splits a wide character at column 40";
    if (tr[i].wraps && !en[i].wraps) return row + " runs past column 40";
    if (!en[i].text.empty() && allBlank(en[i].text) && !allBlank(tr[i].text))
      return row + " must stay blanks: they rub out what stands there";
    if (!en[i].text.empty() && en[i].text.back() == ' ' &&
        tr[i].width < en[i].width) {
      return row + " covers " + std::to_string(tr[i].width) +
             " columns, the English " + std::to_string(en[i].width);
    }
  }
  return {};
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The longest line a plain text may have: the English's longest, or
// what the translators' note allows ("at most N characters").
std::size_t longestAllowed(const PoEntry& e, std::size_t english) {
  const std::string said = "at most ";
  const std::size_t at = e.notes.find(said);
  if (at == std::string::npos) return english;
  std::size_t end = at + said.size(), n = 0;
  while (end < e.notes.size() && e.notes[end] >= '0' && e.notes[end] <= '9')
    n = 10 * n + static_cast<std::size_t>(e.notes[end++] - '0');
  const bool characters = e.notes.compare(end, 11, " characters") == 0;
  return characters ? std::max(english, n) : english;
}

// The same for a plain text: its lines, each no longer than the
// English's longest or what its note allows.
std::string plainMisfit(const PoEntry& e, const std::string& text) {
  const std::string& english = e.id;
  const std::vector<std::string> en = linesOf(english), tr = linesOf(text);
  if (tr.size() != en.size() ||
      (english.back() == '\n') != (text.back() == '\n'))
    return "has " + std::to_string(tr.size()) + " lines, the English " +
           std::to_string(en.size());
  std::size_t longest = 0;
  for (const std::string& line : en) longest = std::max(longest, columns(line));
  longest = longestAllowed(e, longest);
  for (std::size_t i = 0; i < tr.size(); ++i) {
    if (columns(tr[i]) > longest) {
      return "line " + std::to_string(i + 1) + " is longer than " +
             std::to_string(longest) + " columns";
    }
  }
  return {};
}

// A character of no width (a combining mark, a zero-width or format
// character, a control other than the line end) in a text, which would
// join the character before it on one terminal and take a cell of its
// own on the drill screen: nothing, or what is wrong.
std::string noWidth(const std::string& text) {
  for (const char32_t c : codePoints(text)) {
    if (c != '\n' && columnsOf(c) == 0) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      return std::string("holds ") + code + ", a character of no width";
    }
  }
  return {};
}

// What is wrong with `text` as the translation of an entry of
// `context`: a closing question's letter is one letter, the key of the
// no letter one Latin letter; the language's name is the menu's, of any
// length.
std::string letterMisfit(const std::string& context, const char* text) {
  if (context == "language") return {};
  if (context == "closing question key") {
    const std::string_view latin =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (std::string_view(text).size() != 1 ||
        latin.find(text[0]) == std::string_view::npos)
      return "must be one Latin letter, a to z";
    return {};
  }
  if (codePoints(text).size() != 1) return "must be one letter";
  if (std::string(" 0123456789").find(text) != std::string::npos)
    return "must be a letter";
  return {};
}

// Every entry of the template that `catalogue` translates and that does
// not fit, as "msgid: why".
std::vector<std::string> misfits(const Catalogue& catalogue) {
  std::vector<std::string> found;
  const auto misfit = [&found](const PoEntry& e, const std::string& why) {
    if (!why.empty()) found.push_back("\"" + e.id + "\": " + why);
  };
  for (const PoEntry& e : templateEntries()) {
    const char* text = catalogue.find(e.key());
    if (!e.context.empty()) {
      if (text != nullptr) misfit(e, letterMisfit(e.context, text));
    } else if (text == nullptr || !onScreen(e)) {
      continue;
    } else if (!noWidth(text).empty()) {
      misfit(e, noWidth(text));
    } else if (isDrillText(e)) {
      misfit(e, drillMisfit(e.id, text));
    } else {
      misfit(e, plainMisfit(e, text));
    }
  }
  // The question shows the letters that answer it.
  const Using use(catalogue);
  const std::string question = _("do you wish to continue (y/n)?");
  const std::string letters = std::string(yesLetter()) + "/" + noLetter();
  if (question.find(letters) == std::string::npos) {
    found.push_back("\"do you wish to continue (y/n)?\": does not show " +
                    letters);
  }
  return found;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "  " + line + "\n";
  return all;
}

TEST(Translations, EveryCatalogueFitsTheScreen) {
  for (const std::string& lang : languages()) {
    const std::vector<std::string> found = misfits(catalogueOf(lang));
    EXPECT_TRUE(found.empty()) << "po/" << lang << ".po:\n"
                               << joinedLines(found);
  }
}

TEST(Translations, TheWidthTestNamesEachEntryThatDoesNotFit) {
  const Catalogue catalogue = misfitCatalogue();
  ASSERT_FALSE(catalogue.empty());
  std::set<std::string> named;
  for (const std::string& found : misfits(catalogue)) {
    named.insert(found.substr(0, found.find("\": ") + 1));
  }
  EXPECT_EQ(named,
            (std::set<std::string>{
                "\"add the neighbour                 \"",
                "\"correct                   \n\"",
                "\"Press any key to continue\n\"",
                std::string("\"Add half the neighbour,round halves down") +
                    "Add five if odd            \"",
                "\"doesn't work for one times!!!!!\"",
                "\"n\"",
                "\"do you wish to continue (y/n)?\"",
            }));
}

// A scripted keyboard that keeps the screen the learner sees at every
// wait for a key.
class Recorder : public ScriptedKeys {
 public:
  using ScriptedKeys::ScriptedKeys;
  int key() override {
    screens.push_back(screen());
    return ScriptedKeys::key();
  }
  std::vector<Screen> screens;
};

// The light-grey characters of a row, blanks at the end left out.
std::string textOf(const Screen& screen, int row) {
  std::string text;
  for (const Cell& cell : screen.cells(row)) {
    if (cell.ch == kContinuation && cell.colour == kLightGrey) continue;
    text += cell.colour == kLightGrey ? utf8(static_cast<char32_t>(cell.ch))
                                      : std::string(" ");
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The rows below the texts: what the drill paints and echoes.
constexpr int kLowestTextRow = 5;

// The screens of one drill of `facts`'s rule, typed with `keys`.
std::vector<Screen> drillScreens(const RuleFacts& facts, int prompts,
                                 const std::string& keys) {
  Recorder recorder(keys);
  PracticeSession session(recorder);
  try {
    facts.dosum(session.practice, prompts);
  } catch (const InputClosed&) {
  }
  return recorder.screens;
}

// The keys of a drill with one wrong answer at its first step and one
// at its last (or, without `mistakes`, none), found on the English.
std::string keysFor(const RuleFacts& facts, const std::string& number,
                    bool mistakes = true) {
  AnswerFinder finder(number, facts.wrongRow);
  {
    PracticeSession session(finder);
    facts.dosum(session.practice, 1);
  }
  std::string keys = number + "\n";
  for (std::size_t i = 0; i < finder.taken.size(); ++i) {
    if (mistakes && (i == 0 || i + 1 == finder.taken.size()))
      keys += std::to_string(finder.taken[i] + 1) + "\n";
    keys += std::to_string(finder.taken[i]) + "\n";
  }
  return keys + "y";
}

// What one screen of a drill in another language shows that the
// English one does not: a cell of a digit, mark or answer, or of a row
// below the texts, that differs, or a text row that holds neither one
// row of a text nor what the English holds there.
void waitFaults(const Screen& english, const Screen& translated,
                const std::set<std::string>& textRows, const std::string& when,
                std::vector<std::string>& faults) {
  for (int row = 1; row <= kRows; ++row) {
    const std::string at = when + ", row " + std::to_string(row);
    for (int col = 1; col <= kCols; ++col) {
      const Cell& en = english.at(row, col);
      const Cell& tr = translated.at(row, col);
      const bool text = en.colour == kLightGrey && tr.colour == kLightGrey;
      if (en != tr && (!text || row > kLowestTextRow)) {
        faults.push_back(at + ", column " + std::to_string(col) +
                         " differs from the English");
        break;
      }
    }
    if (row > kLowestTextRow) continue;
    const std::string shown = textOf(translated, row);
    if (shown != textOf(english, row) && textRows.count(shown) == 0)
      faults.push_back(at + " holds \"" += shown + "\"");
  }
}

// Where one drill of `facts`'s rule in the language of `catalogue`
// departs from the same drill in English, typed with the same keys, at
// any of its waits (see waitFaults).
std::vector<std::string> drillFaults(const Catalogue& catalogue,
                                     const RuleFacts& facts, int prompts) {
  const std::string keys =
      keysFor(facts, facts.maxDigits == 4 ? "4739" : "473986");
  const std::vector<Screen> english = drillScreens(facts, prompts, keys);
  const Using use(catalogue);
  const std::vector<Screen> translated = drillScreens(facts, prompts, keys);
  std::set<std::string> rows = {""};
  for (const PoEntry& e : templateEntries()) {
    if (!isDrillText(e)) continue;
    for (const TextRow& row : rowsOf(_(e.id.c_str()))) {
      rows.insert(row.text.substr(0, row.text.find_last_not_of(' ') + 1));
    }
  }
  std::vector<std::string> faults;
  if (english.size() != translated.size()) {
    faults.push_back("waits " + std::to_string(translated.size()) +
                     " times, the English " + std::to_string(english.size()));
    return faults;
  }
  for (std::size_t w = 0; w < english.size(); ++w) {
    waitFaults(english[w], translated[w], rows,
               "at wait " + std::to_string(w + 1), faults);
  }
  return faults;
}

// Every drill, prompts on and off, in `catalogue` keeps the English
// screen below its texts; a fault is named after `what`.
void expectEveryDrillKeepsTheEnglishScreen(const Catalogue& catalogue,
                                           const std::string& what) {
  for (const Rule& rule : kRules) {
    for (const int prompts : {1, 0}) {
      const std::vector<std::string> faults =
          drillFaults(catalogue, *factsOf(rule), prompts);
      EXPECT_TRUE(faults.empty()) << what << "the drill for " << rule.mult
                                  << ", prompts " << prompts << ":\n"
                                  << joinedLines(faults);
    }
  }
}

TEST(Translations, EveryDrillInEveryLanguageKeepsTheEnglishScreen) {
  for (const std::string& lang : languages()) {
    const Catalogue catalogue = catalogueOf(lang);
    expectEveryDrillKeepsTheEnglishScreen(catalogue, lang + ", ");
  }
}

TEST(Translations, TheDrillTestFindsAScrapOfAnEarlierText) {
  const Catalogue catalogue = misfitCatalogue();
  const std::vector<std::string> faults = drillFaults(catalogue, kEleven, 1);
  EXPECT_NE(std::find_if(faults.begin(), faults.end(),
                         [](const std::string& f) {
                           return f.find("holds \"okong") != std::string::npos;
                         }),
            faults.end())
      << joinedLines(faults);
  // The rule for 9 uses none of its texts.
  EXPECT_TRUE(drillFaults(catalogue, kNine, 1).empty());
}

// A catalogue in wide characters fits counted in columns, and every
// drill in it keeps the English screen below its texts.
TEST(Translations, ACatalogueOfWideCharactersFitsInColumns) {
  const Catalogue catalogue = Catalogue::fromMo(readFile(KESTREL_WIDE_MO));
  ASSERT_FALSE(catalogue.empty());
  EXPECT_EQ(misfits(catalogue), std::vector<std::string>{});
  expectEveryDrillKeepsTheEnglishScreen(catalogue, "");
}

// The text rows of one drill of `facts`'s rule, prompts on, in the
// language of `catalogue`, that hold a small letter, "(y/n)" aside.
std::vector<std::string> smallLetters(const Catalogue& catalogue,
                                      const RuleFacts& facts, bool mistakes) {
  const std::string keys =
      keysFor(facts, facts.maxDigits == 4 ? "4739" : "473986", mistakes);
  const Using use(catalogue);
  const std::vector<Screen> screens = drillScreens(facts, 1, keys);
  std::vector<std::string> found;
  for (std::size_t w = 0; w < screens.size(); ++w) {
    for (int row = 1; row <= kLowestTextRow; ++row) {
      std::string shown = textOf(screens[w], row);
      if (const auto yn = shown.find("(y/n)"); yn != std::string::npos)
        shown.erase(yn, 5);
      if (std::any_of(shown.begin(), shown.end(),
                      [](char c) { return c >= 'a' && c <= 'z'; })) {
        found.push_back("wait " + std::to_string(w + 1) + ", row " +
                        std::to_string(row) + ": " + shown);
      }
    }
  }
  return found;
}

TEST(Translations, ATranslationOfTheEnglishShapeFitsEverywhere) {
  // Every text in capitals: the same rows and columns as the English.
  std::map<std::string, std::string> texts;
  for (const PoEntry& e : templateEntries()) {
    if (!e.context.empty()) continue;
    std::string upper = e.id;
    bool format = false;
    for (char& c : upper) {
      // The conversions of the C formats stay as they are.
      if (!format && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      format = c == '%';
    }
    texts[e.key()] = upper;
  }
  texts["do you wish to continue (y/n)?"] = "DO YOU WISH TO CONTINUE (y/n)?";
  const Catalogue catalogue = Catalogue::fromMo(writeMo(texts));
  EXPECT_EQ(misfits(catalogue), std::vector<std::string>{});
  expectEveryDrillKeepsTheEnglishScreen(catalogue, "");
  // Every text a drill shows is translated: with mistakes and without,
  // no wait shows a small letter on the text rows but those of "y/n".
  for (const Rule& rule : kRules) {
    for (const bool mistakes : {true, false}) {
      EXPECT_EQ(smallLetters(catalogue, *factsOf(rule), mistakes),
                std::vector<std::string>{})
          << "the drill for " << rule.mult
          << (mistakes ? ", with mistakes" : ", without");
    }
  }
}

}  // namespace
}  // namespace kestrel::testing
