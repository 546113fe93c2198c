#include "console/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#ifndef __EMSCRIPTEN__
#include <langinfo.h>
#include <libintl.h>

#include <clocale>
#endif

namespace kestrel {

namespace {

// The text domain of the program's catalogues.
constexpr char kDomain[] = "kestrel";

const Catalogue* current = nullptr;

// A 32-bit word of a compiled catalogue in the byte order its magic
// number gave.
struct MoReader {
  std::string_view bytes;
  bool swapped = false;

  bool word(std::size_t at, std::uint32_t& out) const {
    if (at > bytes.size() || bytes.size() - at < 4) return false;
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = static_cast<unsigned char>(bytes[at + i]);
      w |= static_cast<std::uint32_t>(b) << (swapped ? 8 * (3 - i) : 8 * i);
    }
    out = w;
    return true;
  }

  // The string of table entry `i` of the table at `table`: a length and
  // an offset, the string's NUL inside the file.
  bool string(std::uint32_t table, std::uint32_t i,
              std::string_view& out) const {
    std::uint32_t length = 0, offset = 0;
    const std::size_t at = std::size_t{table} + std::size_t{i} * 8;
    if (!word(at, length) || !word(at + 4, offset)) return false;
    if (offset > bytes.size() || bytes.size() - offset <= length) return false;
    if (bytes[std::size_t{offset} + length] != '\0') return false;
    out = bytes.substr(offset, length);
    return true;
  }
};

}  // namespace

Catalogue Catalogue::fromMo(std::string_view bytes) {
  constexpr std::uint32_t kMagic = 0x950412de;
  MoReader mo{bytes};
  std::uint32_t magic = 0;
  if (!mo.word(0, magic)) return {};
  if (magic != kMagic) {
    mo.swapped = true;
    if (!mo.word(0, magic) || magic != kMagic) return {};
  }
  std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  if (!mo.word(4, revision) || !mo.word(8, count) || !mo.word(12, originals) ||
      !mo.word(16, translations)) {
    return {};
  }
  // Only the major revision 0 has this layout.
  if ((revision >> 16) != 0) return {};
  // Each entry takes 8 bytes of each table: a count beyond that is a
  // damaged header, found before anything is kept.
  if (count > bytes.size() / 8) return {};
  Catalogue catalogue;
  catalogue.bytes_ = std::make_unique<char[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), catalogue.bytes_.get());
  mo.bytes = std::string_view(catalogue.bytes_.get(), bytes.size());
  catalogue.entries_.reserve(count);
  // The strings of a catalogue lie side by side, each once; strings
  // that overlap, read again and again, would take time and memory
  // without bound.
  std::size_t read = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view id, text;
    if (!mo.string(originals, i, id) || !mo.string(translations, i, text)) {
      return {};  // a damaged table: nothing of it is trusted
    }
    read += id.size() + text.size();
    if (read > bytes.size()) return {};
    // A plural keeps its singular. The header (the empty id) is no
    // text, nor is an id or a text that begins with NUL.
    id = id.substr(0, id.find('\0'));
    text = text.substr(0, text.find('\0'));
    if (id.empty() || text.empty()) continue;
    // Every string ends with a NUL in the file, and a cut at the first
    // NUL ends at one too.
    catalogue.entries_.push_back({id, text.data()});
  }
  auto& entries = catalogue.entries_;
  const auto byKey = [](const Entry& a, const Entry& b) {
    return a.key < b.key;
  };
  std::stable_sort(entries.begin(), entries.end(), byKey);
  // The first of two entries of one key stands.
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Entry& a, const Entry& b) {
                              return a.key == b.key;
                            }),
                entries.end());
  entries.shrink_to_fit();
  return catalogue;
}

void Catalogue::add(std::string_view key, std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (key.empty() || key.front() == '\0' || text.empty()) return;
  const std::string& kept = added_.emplace_back(key);
  const std::string& said = added_.emplace_back(text);
  const auto at = std::lower_bound(
      entries_.begin(), entries_.end(), key,
      [](const Entry& e, std::string_view k) { return e.key < k; });
  if (at != entries_.end() && at->key == key) {
    at->key = kept;
    at->text = said.c_str();
  } else {
    entries_.insert(at, {kept, said.c_str()});
  }
}

const char* Catalogue::find(std::string_view key) const {
  const auto at = std::lower_bound(
      entries_.begin(), entries_.end(), key,
      [](const Entry& e, std::string_view k) { return e.key < k; });
  return at == entries_.end() || at->key != key ? nullptr : at->text;
}

void useCatalogue(const Catalogue* catalogue) { current = catalogue; }

namespace {

// The translation held under `key`, or `english` where there is none.
const char* lookUp(const char* key, const char* english) {
  if (current != nullptr) {
    const char* text = current->find(key);
    return text != nullptr ? text : english;
  }
#ifdef __EMSCRIPTEN__
  return english;
#else
  // gettext hands back its argument when it has no translation: then
  // the English, not a key with its context.
  const char* text = ::dgettext(kDomain, key);
  return text == key ? english : text;
#endif
}

}  // namespace

const char* translate(const char* english) { return lookUp(english, english); }

const char* translate(const char* context, const char* english) {
  std::string key = context;
  key += '\004';
  key += english;
  return lookUp(key.c_str(), english);
}

bool startTranslations(const char* localeDir) {
#ifdef __EMSCRIPTEN__
  (void)localeDir;
  return true;
#else
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  const bool utf8 = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 ||
                                           std::strcmp(codeset, "utf8") == 0);
  // In the C locale gettext ignores LANGUAGE too: English throughout.
  if (!utf8) std::setlocale(LC_MESSAGES, "C");
  ::bindtextdomain(kDomain, localeDir);
  ::bind_textdomain_codeset(kDomain, "UTF-8");
  ::textdomain(kDomain);
  return utf8;
#endif
}

}  // namespace kestrel
