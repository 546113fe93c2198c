// The texts the learner reads, in the learner's language: _() marks and
// translates a text, N_() marks one that is translated later, where it
// is printed, and C_() translates a text of a given context. The English
// text is its own message id.
//
// Natively _() is the C library's gettext over the catalogues installed
// (or those of the build folder). A Catalogue read from a compiled
// catalogue (.mo) may stand in its place: the page has no other (its C
// library's gettext cannot look up), and the tests use one to run the
// drills in each language.
#pragma once

#include <cstdarg>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The translations of one compiled catalogue, by message id (with its
// context, "context\004id", as msgfmt writes it). It keeps one copy of
// the catalogue's bytes and looks into it, so that its memory stays
// within a small multiple of the file's size whatever the file holds.
class Catalogue {
 public:
  Catalogue() = default;
  Catalogue(Catalogue&&) = default;
  Catalogue& operator=(Catalogue&&) = default;
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;
  ~Catalogue() = default;

  // Reads a compiled catalogue. Bytes that are not one (damaged, cut
  // short, of another kind) give an empty catalogue: English. An id or
  // a text that is empty, or begins with NUL, is no entry.
  static Catalogue fromMo(std::string_view bytes);

  // Adds the translation of `key`; an empty one stands for none.
  void add(std::string_view key, std::string_view text);

  // The translation of `key`, or null when the catalogue has none.
  const char* find(std::string_view key) const;
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  // Each key with its translation, in the order of the keys.
  struct Entry {
    std::string_view key;
    const char* text;  // ends with its NUL
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  // The catalogue's bytes, and the texts added one by one: both stay
  // where they are as the catalogue moves.
  std::unique_ptr<char[]> bytes_;
  std::deque<std::string> added_;
  std::vector<Entry> entries_;  // sorted by key, each key once
};

// The catalogue _() looks in from now on; null goes back to the C
// library's gettext (on the page: to English). The catalogue must
// outlive its use.
void useCatalogue(const Catalogue* catalogue);

// The translation of `english`, or `english` itself.
const char* translate(const char* english) __attribute__((format_arg(1)));
// The same within `context`, for a text that alone would be ambiguous
// (a single letter).
const char* translate(const char* context, const char* english)
    __attribute__((format_arg(2)));

// The catalogue among `have` ("de", "pt_BR", as po/LINGUAS names them)
// for the first of `preferences` that one serves, or "en" for English:
// each a language tag or a locale name ("de-AT", "pt_BR.UTF-8"), taken
// by its language and country, else its language alone, else the
// language of another country (Portuguese of Portugal reads Brazilian
// Portuguese better than English). English ends the search; a tag that
// names no language, or one without a catalogue, gives the next.
std::string chooseLanguage(const std::vector<std::string>& preferences,
                           const std::vector<std::string>& have);

// The language of the catalogue in use, named in itself ("Deutsch"),
// "English" where none is.
const char* languageName();

// Readies the C library's gettext for the program: the user's locale,
// and this program's catalogues from `localeDir`, the language chosen
// by chooseLanguage from LANGUAGE and the locale of messages among the
// catalogues there. Where the locale's character set is not UTF-8 (and
// in the C locale) the program stays English rather than show a
// character wrongly. Returns whether the locale is UTF-8.
bool startTranslations(const char* localeDir);

// `format` with `args`, as vprintf writes them, in `out`. Returns the
// length, or a negative number (and `out` empty) where they fail.
int formatText(std::string& out, const char* format, va_list args)
    __attribute__((format(printf, 2, 0)));

}  // namespace kestrel

// NOLINTBEGIN: the usual names of gettext's markers.
#define _(english) ::kestrel::translate(english)
#define N_(english) english
#define C_(context, english) ::kestrel::translate(context, english)
// NOLINTEND
