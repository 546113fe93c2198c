#!/usr/bin/env bash
# A language added exactly as the README says, in a scratch copy of the
# tree: msginit, a line in po/LINGUAS, some texts translated, and
# nothing else changed. The terminal speaks it, and (given a page build,
# --page) the page's menu names it in itself and ?lang= chooses it.
# Usage: tests/i18n/new_language.sh [--page]   (from anywhere; needs
# msginit, cmake, a C++ compiler, a de_DE.UTF-8 locale; --page also
# Emscripten, Node with web/'s packages, and Chromium). ctest runs the
# terminal's part, .ci/web the page's.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# Without msginit or a German UTF-8 locale (the locale it is run in):
# skipped.
command -v msginit >/dev/null || exit 77
locale -a | grep -qix de_DE.utf8 || exit 77
page=${1-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "new language FAILED: $*" >&2
  exit 1
}

# The tree as it stands, without build folders or installed packages.
tree="$scratch/kestrel"
mkdir "$tree"
tar -C "$root" --exclude='./build*' --exclude='./web/node_modules' --exclude='./.git' -cf - . |
  tar -C "$tree" -xf -

# The README's steps, for Esperanto.
lang=eo
(cd "$tree" && msginit --no-translator -l "$lang.UTF-8" -i po/kestrel.pot -o "po/$lang.po" >/dev/null 2>&1)
translate() { # MSGCTXT-or-empty MSGID TRANSLATION
  if [ -n "$1" ]; then
    sed -i "/^msgctxt \"$1\"\$/{n;/^msgid \"$2\"\$/{n;s/^msgstr \"\"\$/msgstr \"$3\"/}}" "$tree/po/$lang.po"
  else
    sed -i "/^msgid \"$2\"\$/{n;s/^msgstr \"\"\$/msgstr \"$3\"/}" "$tree/po/$lang.po"
  fi
}
translate language English Esperanto
translate "" "Try 'kestrel --help'.\\\\n" "Provu 'kestrel --help'.\\\\n"
translate "" "Read the screen" "Legu la ekranon"
echo "$lang" >>"$tree/po/LINGUAS"
# And one whose translator has not named it yet: it stays off the page.
(cd "$tree" && msginit --no-translator -l ia.UTF-8 -i po/kestrel.pot -o po/ia.po >/dev/null 2>&1)
echo ia >>"$tree/po/LINGUAS"
grep -q '^msgstr "Esperanto"$' "$tree/po/$lang.po" || fail "the language's name not set in po/$lang.po"

# The terminal.
cmake -S "$tree" -B "$tree/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null
cmake --build "$tree/build" -j6 --target kestrel >/dev/null
said=$(env -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 LANGUAGE="$lang" "$tree/build/kestrel" --x 2>&1 </dev/null | tail -n 1 || true)
[ "$said" = "Provu 'kestrel --help'." ] || fail "the terminal in $lang says: $said"
echo "new language: the terminal speaks $lang"

[ "$page" = --page ] || exit 0
# The page: the menu names it, ?lang= chooses it; the one without a
# name is neither in the menu nor chosen.
(cd "$tree" && cmake --preset web >/dev/null && cmake --build --preset web -j6 >/dev/null)
KESTREL_SITE="$tree/build-web/site" node "$root/web/test/new-language.mjs" "$lang" Esperanto "Legu la ekranon" ia
echo "new language: the page offers $lang"
