/*
 * Turns a file of named key scripts into segments of scripted keys, and turns what the practice
 * shows into text that can be compared byte for byte. Scripts are first gathered line by line,
 * then each is parsed into segments cut at its checks. A screen comes out headed "plain" or
 * "drill", depending on whether a drill has begun.
 */
#include "web/key_scripts.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "terminal/glyphs.h"
#include "web/browser.h"

namespace kestrel::testing {

namespace {

// Named keys: Enter and Backspace as themselves, Escape as its code,
// the rest as keys that mean nothing.
const std::map<std::string, std::string> kNamedKeys = {
    {"Enter", "\n"},  {"Backspace", "\b"}, {"Escape", "\x1b"}, {"Up", "\x01"},
    {"Down", "\x01"}, {"Left", "\x01"},    {"Right", "\x01"},  {"Home", "\x01"},
    {"End", "\x01"},  {"F1", "\x01"},      {"F5", "\x01"},     {"F12", "\x01"}};

// Starting with one empty segment keeps back() valid and means n checks give n + 1 segments:
// "ab{check}c" becomes "ab" and "c", and a closing {check} leaves an empty last one.
KeyScript parse(const std::string& name, const std::string& keys) {
  KeyScript script{name, {""}};
  for (std::size_t i = 0; i < keys.size();) {
    if (keys[i] != '{') {
      script.segments.back() += keys[i++];
      continue;
    }
    const std::size_t end = keys.find('}', i);
    if (end == std::string::npos)
      throw std::runtime_error(name + ": an unclosed brace");
    const std::string word = keys.substr(i + 1, end - i - 1);
    i = end + 1;
    if (word == "check") {
      script.segments.emplace_back();
    } else if (word.rfind("paste:", 0) == 0) {
      // Pasted text goes in as it stands, so it may hold '{' but ends at the first '}'.
      script.segments.back() += word.substr(6);
    } else if (auto it = kNamedKeys.find(word); it != kNamedKeys.end()) {
      script.segments.back() += it->second;
    } else {
      std::string what = name;
      what += ": no key {" + word + "}";
      throw std::runtime_error(what);
    }
  }
  return script;
}

std::string trimmed(std::string row) {
  // For a row of blanks npos + 1 wraps to 0, so the whole row is erased.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

std::string plainScreen(const std::string& text) {
  // The rows of the transcript as an 80-column terminal wraps them; the
  // last one is where the cursor stands.
  std::vector<std::string> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // The body runs once even for an empty line, which still takes a row; 80 characters fill one
    // row and 81 take two.
    do {
      rows.push_back(line.substr(0, kPlainCols));
      line.erase(0, kPlainCols);
    } while (!line.empty());
  }
  // getline yields no row after a final newline, yet the cursor's row counts towards the height
  // and can push the top row off.
  if (text.empty() || text.back() == '\n') rows.emplace_back();
  if (rows.size() > kPlainRows)
    rows.erase(rows.begin(), rows.end() - kPlainRows);
  while (!rows.empty() && trimmed(rows.back()).empty()) rows.pop_back();
  std::string out = "plain\n";
  for (const std::string& row : rows) {
    out += '|';
    out += trimmed(row);
    out += '\n';
  }
  return out;
}

}  // namespace

std::string canonicalScreen(const Screen& screen) {
  static const Glyphs glyphs = unicodeGlyphs();
  std::string chars, colours;
  for (int row = 1; row <= kRows; ++row) {
    chars += '|';
    colours += '|';
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = screen.at(row, col);
      // The mask keeps the index within the sixteen digits below: 0x1f gives 15, written 'f'.
      const int colour = cell.colour & 15;
      // As a terminal shows it: a blank, or a character hidden in black,
      // is a blank of no colour.
      if (colour == 0 || glyphs.blank(cell.ch)) {
        chars += ' ';
        colours += '.';
      } else {
        chars += glyphs.of(cell.ch);
        colours += "0123456789abcdef"[colour];
      }
    }
    chars += "|\n";
    colours += "|\n";
  }
  return "drill\ncursor " + std::to_string(screen.cursorRow()) + " " +
         std::to_string(screen.cursorCol()) + "\n" + chars + colours;
}

std::vector<KeyScript> readKeyScripts(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::pair<std::string, std::string>> texts;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == ' ') {
      if (texts.empty()) throw std::runtime_error("a continuation first");
      // Leading spaces go and nothing is put between the parts, so "ab" continued by "  cd" reads
      // "abcd".
      texts.back().second += line.substr(line.find_first_not_of(' '));
      continue;
    }
    // The first ": " splits the line, so the keys may contain another.
    const std::size_t colon = line.find(": ");
    if (colon == std::string::npos)
      throw std::runtime_error("no \"name: keys\": " + line);
    texts.emplace_back(line.substr(0, colon), line.substr(colon + 2));
  }
  std::vector<KeyScript> scripts;
  scripts.reserve(texts.size());
  // Parsing waits until the whole file is read, since a later line may still extend a script.
  for (const auto& [name, keys] : texts) scripts.push_back(parse(name, keys));
  return scripts;
}

std::string canonicalScreen(const ScriptedKeys& keys) {
  return keys.drills == 0 ? plainScreen(keys.plain) : canonicalScreen(screen());
}

}  // namespace kestrel::testing
