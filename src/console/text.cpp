#include "console/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/charset.h"

#ifndef __EMSCRIPTEN__
#include <dirent.h>
#include <langinfo.h>
#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#endif

namespace kestrel {

namespace {

#ifndef __EMSCRIPTEN__
// The text domain of the program's catalogues.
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

namespace {

bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The parts of a tag between its "-" or "_", its blanks, codeset
// (".UTF-8") and modifier ("@euro") left out.
std::vector<std::string> partsOf(std::string_view tag) {
  const auto first = tag.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  tag = tag.substr(first, tag.find_last_not_of(" \t\r\n") - first + 1);
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::vector<std::string> parts(1);
  for (const char c : tag) {
    if (c == '-' || c == '_') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// The catalogue among `have` for one tag, "en", or "" for none.
std::string matchLanguage(std::string_view tag,
                          const std::vector<std::string>& have) {
  const std::vector<std::string> parts = partsOf(tag);
  if (parts.empty()) return {};
  std::string lang;
  for (const char c : parts[0]) {
    if (!isAlpha(c)) return {};
    lang += lower(c);
  }
  if (lang.size() < 2 || lang.size() > 3) return {};
  if (lang == "en") return lang;
  const auto has = [&have](const std::string& code) {
    return std::find(have.begin(), have.end(), code) != have.end();
  };
  // The country: the first part of two letters or three digits.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    const bool letters = p.size() == 2 && isAlpha(p[0]) && isAlpha(p[1]);
    const bool digits =
        p.size() == 3 && std::all_of(p.begin(), p.end(), [](char c) {
          return c >= '0' && c <= '9';
        });
    if (!letters && !digits) continue;
    std::string code = lang + '_';
    for (const char c : p) code += upper(c);
    if (has(code)) return code;
    break;
  }
  if (has(lang)) return lang;
  for (const std::string& code : have) {
    if (code.size() > lang.size() && code.starts_with(lang) &&
        code[lang.size()] == '_') {
      return code;
    }
  }
  return {};
}

}  // namespace

std::string chooseLanguage(const std::vector<std::string>& preferences,
                           const std::vector<std::string>& have) {
  for (const std::string& tag : preferences) {
    if (std::string code = matchLanguage(tag, have); !code.empty()) return code;
  }
  return "en";
}

const char* languageName() {
  // TRANSLATORS: the name of your language in itself, as a menu of
  // languages shows it to one who reads it: "Deutsch", "Français",
  // "Українська".
  return C_("language", "English");
}

#ifndef __EMSCRIPTEN__
namespace {

// The languages of the catalogues in `localeDir`, in order.
std::vector<std::string> cataloguesIn(const char* localeDir) {
  std::vector<std::string> have;
  DIR* folder = opendir(localeDir);
  if (folder == nullptr) return have;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    const std::string mo =
        std::string(localeDir) + "/" + name + "/LC_MESSAGES/" + kDomain + ".mo";
    if (access(mo.c_str(), R_OK) == 0) have.push_back(name);
  }
  closedir(folder);
  std::sort(have.begin(), have.end());
  return have;
}

// LANGUAGE's list, then the locale of messages: what gettext reads.
std::vector<std::string> preferences() {
  std::vector<std::string> wanted;
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      if (colon != 0) wanted.emplace_back(rest.substr(0, colon));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  if (const char* messages = std::setlocale(LC_MESSAGES, nullptr))
    wanted.emplace_back(messages);
  return wanted;
}

}  // namespace
#endif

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
  // The language by the one rule the page follows too, handed to
  // gettext as the only one it may look for (English: one it never
  // finds).
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (messages != nullptr && std::strcmp(messages, "C") != 0 &&
      std::strcmp(messages, "POSIX") != 0) {
    ::setenv("LANGUAGE",
             chooseLanguage(preferences(), cataloguesIn(localeDir)).c_str(), 1);
  }
  ::bindtextdomain(kDomain, localeDir);
  ::bind_textdomain_codeset(kDomain, "UTF-8");
  ::textdomain(kDomain);
  return utf8;
#endif
}

int formatText(std::string& out, const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  out.clear();
  if (length > 0) {
    out.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(out.data(), out.size(), format, again);
    out.pop_back();
  }
  va_end(again);
  return length;
}

}  // namespace kestrel
