#!/bin/sh
# A whole practice in the learner's language: the drill for 11 in tmux
# with a German and with a Ukrainian UTF-8 locale. Every text checked is
# the catalogue's own (asked of gettext over the build's catalogues), so
# the test holds whatever the translators write; the product stands as
# in English, and the translation's own no-letter ends the practice.
# A locale the machine lacks is skipped (status 77 when all are).
# Usage: languages.sh KESTREL   (the built program)
set -u
KESTREL=${1:?usage: languages.sh KESTREL}
. "$(dirname "$0")/lib.sh"
LOCALES=$(dirname "$KESTREL")/locale

# The translation of MSGID in language LL, its line ends and the
# blanks at its ends dropped; for a line of several, the first.
tr_of() {
  TEXTDOMAINDIR=$LOCALES LANGUAGE=$1 LC_ALL=$2 gettext kestrel "$3" |
    sed -n '1{s/^ *//;s/ *$//;p;}'
}
# The translation's letter for "no" at the closing question.
no_letter() {
  msgunfmt "$LOCALES/$1/LC_MESSAGES/kestrel.mo" |
    awk '/^msgctxt "closing question"/ { c = 1; next }
         c && /^msgid "n"$/ { getline; sub(/^msgstr "/, ""); sub(/"$/, ""); print; exit }
         { c = 0 }'
}

# The order of the rules in the introduction, with or without the
# blanks after its commas that a language with a decimal comma puts in.
shows_order() { pane | tr -d ' ' | grep -qF "11,12,6,7,5,9,8,4,3"; }

played=0
for pair in de:de_DE.UTF-8 uk:uk_UA.UTF-8; do
  lang=${pair%%:*}
  loc=${pair#*:}
  if ! locale -a | grep -qix "$(echo "$loc" | sed 's/UTF-8/utf8/')"; then
    echo "skipped: no locale $loc"
    continue
  fi
  intro=$(tr_of "$lang" "$loc" "Press any key to continue
")
  rule=$(tr_of "$lang" "$loc" "add the neighbour                 ")
  question=$(tr_of "$lang" "$loc" "do you wish to continue (y/n)?")
  no=$(no_letter "$lang")
  [ -n "$no" ] || no=n

  T kill-session -t e2e 2>/dev/null
  start_session "env LANGUAGE= LC_ALL= LC_MESSAGES= LANG=$loc $KESTREL; echo status \$?; sleep 60" || exit 1
  poll 50 shows_order || fail "$lang: the order of the rules does not appear"
  type_line 11
  wait_for "$intro"
  send x
  poll 50 shows "6" || fail "$lang: no entry prompt"
  type_line 123456
  wait_for "$rule"
  for answer in 6 11 10 8 5 3 1; do type_line "$answer"; done
  wait_for "$question"
  # Row 15: the product as in English, one digit a position.
  row_is 15 "    1    3    5    8    0    1    6" || fail "$lang: the product is not on row 15"
  send -l "$no"
  poll 50 shows "status 0" || fail "$lang: '$no' does not end the practice"
  played=$((played + 1))
  echo "ok: $lang ($loc): a drill of 11 in the catalogue's words, ended by '$no'"
done

# A locale whose charset is not UTF-8 could not show a translation's
# letters: there the program stays English.
if localedef -i de_DE -f ISO-8859-1 "$DIR/de_DE.ISO-8859-1" 2>/dev/null &&
  [ "$(LOCPATH=$DIR LC_ALL=de_DE.ISO-8859-1 locale charmap)" = ISO-8859-1 ]; then
  first=$(env LOCPATH="$DIR" LANGUAGE='' LC_ALL='' LC_MESSAGES='' LANG=de_DE.ISO-8859-1 \
    "$KESTREL" --help | head -n 1)
  case $first in
    "Usage: kestrel "*) ;;
    *) fail "de_DE.ISO-8859-1: the help begins '$first'" ;;
  esac
  echo "ok: de (de_DE.ISO-8859-1): English"
else
  echo "skipped: no de_DE.ISO-8859-1 could be made"
fi
[ "$played" -gt 0 ] || exit 77
