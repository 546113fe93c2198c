#!/bin/sh
# The options for a window started from the menu and for a screen
# reader, in tmux. --wait: the ending's words stay with "Press any key
# to close." under them until a key, through a resize; Ctrl-C there
# closes. --reader: the practice as lines, the same in a terminal (TERM
# dumb included) as into a pipe, with no cursor move and no colour.
# Usage: wait_reader.sh KESTREL
set -u
KESTREL=$1
KEEP_GOING=1
. "$(dirname "$0")/lib.sh"

has_prompt() { pane | grep -q '^\$ *$'; }
start_shell

# --wait: the rule for 9 refuses 1, and the end stays until a key.
type_line "'$KESTREL' --wait; echo status \$?"
open_drill 9
type_line 1
wait_for "Press any key to close."
if ! row_is 26 "The rule for 9: the number 1 was refused." ||
  ! row_is 27 "Press any key to close."; then
  fail "--wait: rows 26 and 27 read '$(pane | sed -n 26,27p | tr '\n' '|')'"
fi
sleep 0.3
shows "status" && fail "--wait: the program did not wait"
# A resize draws the drill and the words again.
T resize-window -t e2e -x 70 -y 30
sleep 0.5
row_is 27 "Press any key to close." || fail "--wait: the words go at a resize"
shows "doesn't work for one times" || fail "--wait: the drill goes at a resize"
send x
poll 50 shows "status 0" || fail "--wait: a key does not close"
T resize-window -t e2e -x 80 -y 30

# Ctrl-C in the drill: its words, the wait, and Ctrl-C closes as the
# stop it was (the shell then drops the rest of the line).
send clear Enter
type_line "'$KESTREL' --wait; echo status \$?"
open_drill 11
type_line 123456
wait_for "add the neighbour"
send C-c
wait_for "Press any key to close."
shows "you stopped the practice." || fail "--wait: no words after Ctrl-C"
sleep 0.3
has_prompt && fail "--wait: the program did not wait after Ctrl-C"
send C-c
poll 50 has_prompt || fail "--wait: Ctrl-C at the wait does not close"

# --reader: the lines in a terminal are those written into a pipe for
# the same keys, and none of the drill's sequences.
keys='11
x123456
6
12
11
10
8
5
3
1
n'
printf '%s' "$keys" | "$KESTREL" --reader >"$DIR/piped" 2>&1
LC_ALL=C grep -qa "$(printf '\033')" "$DIR/piped" && fail "--reader: an ESC into the pipe"
grep -qx "wrong" "$DIR/piped" || fail "--reader: no 'wrong' for 12"
for term in xterm dumb; do
  send clear Enter
  type_line "clear; TERM=$term '$KESTREL' --reader; echo status \$?"
  wait_for "numbers"
  printf '%s\n' "$keys" | while IFS= read -r line; do
    case $line in
    x*) send x; type_line "${line#x}" ;;
    n) send n ;;
    *) type_line "$line" ;;
    esac
    sleep 0.05
  done
  poll 50 shows "status 0" || fail "--reader, TERM=$term: the practice does not end"
  # From the drill's first line to the ending, as the pipe has them.
  T capture-pane -p -S - -t e2e | sed 's/ *$//' |
    sed -n '/^number?/,/^The rule for 11/p' >"$DIR/shown"
  sed -n '/^number?/,/^The rule for 11/p' "$DIR/piped" >"$DIR/want"
  [ -s "$DIR/want" ] || fail "--reader: no drill into the pipe"
  cmp -s "$DIR/want" "$DIR/shown" ||
    fail "--reader, TERM=$term: the terminal shows other lines: $(diff "$DIR/want" "$DIR/shown" | head -5)"
done
finish "ok: --wait keeps the end until a key, --reader tells the drill as lines"
