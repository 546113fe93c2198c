// Writes the page's language files at build time, from the compiled
// catalogues read as the page's program reads them (Catalogue::fromMo).
// Run under Node:
//   site_texts language LL PROGRAM.mo PAGE.mo OUT.js
//     the file of one language: its name in itself and the page's own
//     texts (PAGE.mo, the page's part of its catalogue), and the bytes
//     of PROGRAM.mo (the program's part), which the page hands its
//     program;
//   site_texts names OUT.js SIGN LL=PAGE.mo ...
//     the languages the page offers, in order, each by its name in
//     itself and with the words of its loading sign (the translation of
//     SIGN, or null), which the page shows before its first paint; a
//     catalogue without its name is left out.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "console/text.h"

namespace {

std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// `text` as a JSON string.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t w = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size())
      w |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) w |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(w >> 18) & 63];
    out += kDigits[(w >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(w >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[w & 63] : '=';
  }
  return out;
}

constexpr char kNameKey[] = "language\004English";

bool write(const char* path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

int language(const char* code, const char* programPath, const char* pagePath,
             const char* outPath) {
  // msgfmt made both; a catalogue not yet translated has no entries.
  const std::string bytes = readFile(programPath),
                    pageBytes = readFile(pagePath);
  if (bytes.empty() || pageBytes.empty()) {
    std::fprintf(stderr, "site_texts: cannot read %s or %s\n", programPath,
                 pagePath);
    return 1;
  }
  const kestrel::Catalogue page = kestrel::Catalogue::fromMo(pageBytes);
  std::string texts;
  for (const auto& [key, text] : page.entries()) {
    if (key == kNameKey) continue;
    texts += texts.empty() ? "\n  " : ",\n  ";
    texts += jsonString(key) + ": " + jsonString(text);
  }
  const char* name = page.find(kNameKey);
  const std::string file =
      std::string(
          "// The page in one language, made by the build from its "
          "compiled catalogue.\n'use strict';\nkestrelLanguage.add(") +
      jsonString(code) + ", {\nname: " +
      (name != nullptr ? jsonString(name) : std::string("null")) +
      ",\ntexts: {" + texts + "\n},\nmo: " + jsonString(base64(bytes)) +
      "});\n";
  return write(outPath, file) ? 0 : 1;
}

int names(int argc, char** argv) {
  const std::string_view sign = argv[3];
  std::string list;
  for (int i = 4; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const std::size_t eq = arg.find('=');
    if (eq == std::string_view::npos) return 2;
    const std::string path(arg.substr(eq + 1));
    const kestrel::Catalogue catalogue =
        kestrel::Catalogue::fromMo(readFile(path.c_str()));
    const char* name = catalogue.find(kNameKey);
    if (name == nullptr) {
      std::fprintf(stderr,
                   "site_texts: %s names no language (language/English): "
                   "left out of the page\n",
                   path.c_str());
      continue;
    }
    const char* words = catalogue.find(sign);
    list += "  [" + jsonString(arg.substr(0, eq)) + ", " + jsonString(name) +
            ", " + (words != nullptr ? jsonString(words) : "null") + "],\n";
  }
  const std::string file =
      "// The page's languages, each by its name in itself and with its "
      "loading sign's\n// words, made by the build from po/LINGUAS and the "
      "compiled catalogues.\n'use strict';\nwindow.kestrelLanguages = [\n" +
      list + "];\n";
  return write(argv[2], file) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "language" && argc == 6) {
    return language(argv[2], argv[3], argv[4], argv[5]);
  }
  if (what == "names" && argc >= 4) return names(argc, argv);
  std::fputs(
      "usage: site_texts language LL PROGRAM.mo PAGE.mo OUT.js | names "
      "OUT.js SIGN LL=PAGE.mo ...\n",
      stderr);
  return 2;
}
