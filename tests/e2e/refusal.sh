#!/bin/sh
# The refusal of the number 1 in a real terminal: tmux on a private
# socket runs a shell, the shell runs the program; the drill for 9 is
# given the single number 1. Its message must show on the digit row, the
# program must end a few seconds later without the closing question,
# and the terminal settings must read the same before and after.
# Usage: refusal.sh KESTREL   (the built program)
set -u
KESTREL=${1:?usage: refusal.sh KESTREL}
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
MESSAGE="doesn't work for one times!!!!!"
now() { date +%s; }

start_session "bash" || fail "tmux did not start"
send -l "cd '$DIR'; PS1='$ '"
send Enter
wait_for '$ '

type_line "stty -g > before; '$KESTREL'; echo \$? > rc; stty -g > after"
open_drill 9
start=$(now)
send 1
send Enter

wait_for "$MESSAGE"
# The pause is a few seconds at most; then the program is gone and the
# shell has written the settings again.
poll 100 exists after || fail "the program did not end within 10 s"
elapsed=$(($(now) - start))
[ $elapsed -le 6 ] || fail "the program took ${elapsed} s to end"
cmp -s "$DIR/before" "$DIR/after" ||
  fail "terminal settings differ: $(cat "$DIR/before") / $(cat "$DIR/after")"
# The last drill screen stays: the message, and never the closing
# question.
shows "$MESSAGE" || fail "the message is gone after the end"
shows "do you wish to continue" && fail "the closing question was asked"

echo "ok: the number 1 is refused, the program ends and the terminal is restored"
