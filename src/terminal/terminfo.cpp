/*
 * Queries terminfo by capability name to build the terminal's capability set and to tell whether a
 * type can place the cursor. Each entry point loads the type into the library's global cur_term,
 * asks there, and deletes it before returning.
 */
#include "terminal/terminfo.h"

#include <term.h>

#include <algorithm>
#include <string>

namespace kestrel {

namespace {

// Terminfo strings carry delays as "$<5>"; a terminal emulator needs
// none.
std::string withoutPadding(const char* s) {
  std::string out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while (*end && *end != '>') ++end;
      // A "$<" that is never closed stays as text: "a$<5>b" gives "ab", but "a$<5" is kept whole.
      if (*end == '>') {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// tigetstr gives null for a capability the terminal lacks and -1 for a name that is no string
// capability; both become null.
const char* capString(const char* name) {
  char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

}  // namespace

Caps terminalCaps(const char* term, int fd) {
  int err = 0;
  if (term == nullptr || *term == '\0' || setupterm(term, fd, &err) != 0)
    return ecma48Caps();
  if (capString("cup") == nullptr) {
    del_curterm(cur_term);
    return ecma48Caps();
  }
  // The lambdas read cur_term, so buildCaps has to run before it is deleted.
  CapSource source;
  source.str = [](const char* name) {
    const char* s = capString(name);
    return s ? withoutPadding(s) : std::string();
  };
  source.param = [](const char* name, int p1, int p2) {
    const char* s = capString(name);
    if (s == nullptr) return std::string();
    const char* filled = tiparm(s, p1, p2);
    return filled ? withoutPadding(filled) : std::string();
  };
  source.flag = [](const char* name) { return tigetflag(name) > 0; };
  source.colours = std::max(tigetnum("colors"), 0);
  Caps caps = buildCaps(source);
  del_curterm(cur_term);
  return caps;
}

bool lacksCursorAddressing(const char* term) {
  int err = 0;
  if (term == nullptr || *term == '\0' || setupterm(term, -1, &err) != 0)
    return false;
  const bool lacks = capString("cup") == nullptr;
  del_curterm(cur_term);
  return lacks;
}

}  // namespace kestrel
