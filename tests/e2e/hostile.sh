#!/bin/sh
# A hostile catalogue: the German one with an OSC that sets the window's
# title, a CSI that enters the alternate screen, a bare ESC and a C1 CSI
# before every line of every text (msgfmt --check takes it). Through
# --help, an error on standard error and a practice ended by the rule
# for 9's refusal, no ESC of it reaches the output, and in tmux the
# window's title, its screen and the terminal's modes end as found.
# Usage: hostile.sh KESTREL PO_DIR
set -u
KESTREL=${1:?usage: hostile.sh KESTREL PO_DIR}
PO=${2:?usage: hostile.sh KESTREL PO_DIR}
KEEP_GOING=1
. "$(dirname "$0")/lib.sh"

if ! locale -a | grep -qix de_DE.utf8; then
  echo "no locale de_DE.UTF-8: skipped"
  exit 77
fi
# The program beside the hostile catalogue, which it takes as its own.
mkdir -p "$DIR/bin/locale/de/LC_MESSAGES"
cp "$KESTREL" "$DIR/bin/kestrel"
HOSTILE=$(printf 'END \033]0;OWNED\007\033[?1049h\033x\302\23331m')
msgfilter --keep-header -i "$PO/de.po" -o "$DIR/hostile.po" \
  sed "s/^/$HOSTILE/" 2>/dev/null || fail "msgfilter failed"
msgfmt --check -o "$DIR/bin/locale/de/LC_MESSAGES/kestrel.mo" "$DIR/hostile.po" ||
  fail "msgfmt refuses the catalogue"
export LANGUAGE=de LANG=de_DE.UTF-8 LC_ALL=
PROGRAM=$DIR/bin/kestrel

# Bytes of the fixture's own sequences in FILE: the OSC, the alternate
# screen, ESC x, and C1 in UTF-8. The drill's own sequences are CSIs of
# colours and moves.
hostile_in() { LC_ALL=C grep -qaE "$(printf '\033(\\]|\\[\\?1049|x)|\302\233')" "$1"; }
no_esc() { ! LC_ALL=C grep -qa "$(printf '\033')" "$1"; }

"$PROGRAM" --help >"$DIR/help" 2>&1
grep -q OWNED "$DIR/help" || fail "--help: not the hostile catalogue"
no_esc "$DIR/help" || fail "--help: an ESC in the output: $(cat -v "$DIR/help" | head -3)"
"$PROGRAM" --nonsense >/dev/null 2>"$DIR/err"
grep -q OWNED "$DIR/err" || fail "error: not the hostile catalogue"
no_esc "$DIR/err" || fail "error: an ESC on standard error: $(cat -v "$DIR/err")"

# The whole practice into a file: the introduction and the explanation
# plain, the drill's screen, the ending's words after it.
printf '9\nx1\n' | TERM=xterm timeout 10 "$PROGRAM" >"$DIR/out" 2>&1
grep -q OWNED "$DIR/out" || fail "practice: not the hostile catalogue"
! hostile_in "$DIR/out" || fail "practice: the catalogue's controls reach the output"
tail -n 1 "$DIR/out" | grep -q "9" || fail "practice: no ending's words at the end"
sed -n '1,/Taste/p' "$DIR/out" >"$DIR/plain"
no_esc "$DIR/plain" ||
  fail "practice: an ESC in the plain text"

# In tmux: the title, the screen and the modes as found.
start_shell
type_line "stty -g > before"
type_line "'$PROGRAM'; stty -g > after"
wait_for "OWNED"
type_line 9
wait_for "Taste"
send x
sleep 0.3
type_line 1
wait_file after
cmp -s "$DIR/before" "$DIR/after" || fail "the terminal's modes are not as found"
[ "$(T display-message -p -t e2e '#{alternate_on}')" = 0 ] ||
  fail "the terminal is left in the alternate screen"
T display-message -p -t e2e '#{pane_title}' | grep -q OWNED &&
  fail "the window's title was set"
finish "ok: a hostile catalogue's controls never reach the terminal"
