// The page's catalogues, compiled into the site at build time from the
// same po/ files as the terminal's (po/embed.cmake), and the choice of
// one by the language the page asks for.
#pragma once

#include <string_view>

#include "console/text.h"

namespace kestrel {

// One translation: the index of its English id, and its text.
struct EmbeddedText {
  int id;  // -1 ends a table
  std::string_view text;
};

// One language's translations; the English ids are shared by all.
struct EmbeddedCatalogue {
  const char* lang;  // as in po/LINGUAS, "de", "pt_BR"; null ends a table
  const EmbeddedText* texts;
};

// The catalogue for `lang` ("de", "de-AT", "pt-BR", "pt_BR.UTF-8") among
// `embedded`, whose ids index `ids` (a table ended by an empty one): the
// language and country first, then the language alone. Null (English)
// for no language or an unknown one. Each is built once and kept.
const Catalogue* catalogueFor(std::string_view lang,
                              const std::string_view* ids,
                              const EmbeddedCatalogue* embedded);

}  // namespace kestrel
