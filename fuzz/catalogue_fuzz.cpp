// The compiled catalogue reader, on any bytes: it never crashes, keeps
// memory within a small multiple of the input's size, and what it
// keeps is sound: every key found again, none empty or beginning with
// NUL, every text a non-empty string ended where the catalogue says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/text.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const kestrel::Catalogue catalogue = kestrel::Catalogue::fromMo(bytes);
  // Each entry takes 8 bytes of each table at least.
  check(catalogue.size() <= size / 8);
  std::string_view last;
  for (const auto& [key, text] : catalogue.entries()) {
    check(!key.empty() && key.front() != '\0');
    check(key.find('\0') == std::string_view::npos);
    check(last.empty() || last < key);
    last = key;
    check(text != nullptr && text[0] != '\0');
    check(catalogue.find(key) == text);
  }
  // A catalogue of these bytes stands in for gettext and goes again;
  // the empty id is never an entry.
  static const char kNone[] = "";
  kestrel::useCatalogue(&catalogue);
  check(kestrel::translate(kNone) == kNone);
  kestrel::useCatalogue(nullptr);
  return 0;
}
