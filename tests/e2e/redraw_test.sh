#!/bin/sh
# Two ways of the real terminal device in tmux: a lone Esc is one key
# once the quiet time has passed, and the drill screen is drawn anew
# after a resize to another size it fits in and after a continue from a
# stop sent from outside.
# Usage: redraw_test.sh KESTREL
set -u
KESTREL=${1:?usage: redraw_test.sh KESTREL}
KEEP_GOING=1
. "$(dirname "$0")/lib.sh"
row_starts() { pane | sed -n "$1p" | grep -q "^$2"; }
# Writes over the drill screen behind the program's back, as another
# program on the same terminal would.
scribble() { printf '\r\nJUNKJUNKJUNK\r\nJUNKJUNKJUNK' >"$(T display -p -t e2e '#{pane_tty}')"; }
resized() {
  scribble
  poll 50 shows JUNKJUNK || fail "the scribble does not show"
  T resize-window -t e2e -x "$1" -y "$2"
  wait_gone JUNKJUNK
  shows "add the neighbour" || fail "no rule text after a resize to $1x$2"
  shows "1    2    3    4    5    6" || fail "no digits after a resize to $1x$2"
}

start_shell
type_line "sh -c 'echo \$\$ > pid; exec \"$KESTREL\"'"
wait_for "Now type one of the numbers"
type_line 11
wait_for "Press any key"

# A lone Esc at "Press any key" is the key that starts the drill.
send Escape
wait_for "number?"
type_line 123456
wait_for "add the neighbour"
# At an answer: Esc, a pause, then 5. The 5 is typed, not taken with
# the Esc as one key.
send Escape
sleep 0.4
send 5
poll 50 row_starts 3 5 || fail "the 5 after a lone Esc does not echo"
send BSpace

# Drawn anew after a resize, larger or just as large as the drill.
resized 100 40
resized 40 25
resized 80 30

# Stopped from outside, then fg: the shell's lines go.
kill -STOP "$(cat "$DIR/pid")"
wait_for "Stopped"
type_line fg
wait_gone "Stopped"
shows "add the neighbour" || fail "no rule text after fg"
send C-c
prompt() { pane | grep -qx '\$'; }
poll 50 prompt || fail "no prompt after Ctrl-C"

finish "ok: a lone Esc is a key; the drill is drawn anew after resizes and fg"
