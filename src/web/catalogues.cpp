/*
 * Normalises a language tag, finds its embedded table and turns that into a Catalogue of English
 * ids and translations. The finished catalogues live in a static map that later calls share.
 */
#include "web/catalogues.h"

#include <map>
#include <string>

namespace kestrel {

namespace {

// "pt-br.UTF-8" as po/LINGUAS names it: "pt_BR".
std::string normalised(std::string_view lang) {
  lang = lang.substr(0, lang.find_first_of(".@"));
  std::string out;
  bool country = false;
  for (const char c : lang) {
    if (c == '-' || c == '_') {
      // "zh-Hant-TW" becomes "zh_HANT", which the caller can still shorten to "zh".
      if (country) break;  // a script or variant after the country
      country = true;
      out += '_';
    } else if (c >= 'A' && c <= 'Z' && !country) {
      out += static_cast<char>(c - 'A' + 'a');
    } else if (c >= 'a' && c <= 'z' && country) {
      out += static_cast<char>(c - 'a' + 'A');
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      out += c;
    } else {
      // Digits end up here too, so "es-419" gives an empty name and therefore English.
      return {};  // not a language tag
    }
  }
  return out;
}

}  // namespace

const Catalogue* catalogueFor(std::string_view lang,
                              const std::string_view* ids,
                              const EmbeddedCatalogue* embedded) {
  const std::string wanted = normalised(lang);
  if (wanted.empty()) return nullptr;
  int idCount = 0;
  while (!ids[idCount].empty()) ++idCount;
  // Built once each, on first use, and kept for the page's life.
  static std::map<const EmbeddedText*, Catalogue> built;
  const auto find = [&](std::string_view name) -> const Catalogue* {
    for (const EmbeddedCatalogue* e = embedded; e->lang != nullptr; ++e) {
      if (name != e->lang) continue;
      // The table's address is the key; map nodes never move, so pointers already returned stay
      // valid as others are added.
      auto [it, fresh] = built.try_emplace(e->texts);
      if (fresh) {
        for (const EmbeddedText* t = e->texts; t->id >= 0; ++t) {
          if (t->id < idCount) it->second.add(ids[t->id], t->text);
        }
      }
      // A table without usable texts counts as not found, so an empty "pt_BR" still falls back to
      // "pt".
      return it->second.empty() ? nullptr : &it->second;
    }
    return nullptr;
  };
  if (const Catalogue* c = find(wanted)) return c;
  return find(std::string_view(wanted).substr(0, wanted.find('_')));
}

}  // namespace kestrel
