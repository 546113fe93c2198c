#include "console/text.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "console/charset.h"

#ifndef __EMSCRIPTEN__
#include <langinfo.h>
#include <libintl.h>

#include <clocale>
#endif

namespace kestrel {

namespace {

#ifndef __EMSCRIPTEN__
// The text domain of the program's catalogues (the page has none).
constexpr char kDomain[] = "kestrel";
#endif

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
  Catalogue catalogue;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view id, text;
    if (!mo.string(originals, i, id) || !mo.string(translations, i, text)) {
      return {};  // a damaged table: nothing of it is trusted
    }
    // The header (the empty id) is no text; a plural keeps its singular.
    if (id.empty() || text.empty()) continue;
    id = id.substr(0, id.find('\0'));
    text = text.substr(0, text.find('\0'));
    catalogue.texts_.emplace(std::string(id), std::string(text));
  }
  return catalogue;
}

void Catalogue::add(std::string_view key, std::string_view text) {
  if (!key.empty() && !text.empty())
    texts_.insert_or_assign(std::string(key), std::string(text));
}

const char* Catalogue::find(std::string_view key) const {
  const auto it = texts_.find(key);
  return it == texts_.end() ? nullptr : it->second.c_str();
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
  const bool utf8 = codeset != nullptr && isUtf8(codeset);
  // In the C locale gettext ignores LANGUAGE too: English throughout.
  if (!utf8) std::setlocale(LC_MESSAGES, "C");
  ::bindtextdomain(kDomain, localeDir);
  ::bind_textdomain_codeset(kDomain, "UTF-8");
  ::textdomain(kDomain);
  return utf8;
#endif
}

}  // namespace kestrel
