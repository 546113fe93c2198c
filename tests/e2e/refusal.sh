#!/bin/sh
# The refusal of the number 1 in a real terminal: tmux on a private
# socket runs a shell, the shell runs the program; the drill for 9 is
# given the single number 1. Its message must show on the digit row, the
# program must end a few seconds later without the closing question,
# and the terminal settings must read the same before and after.
# Usage: refusal.sh KESTREL   (the built program)
set -u
KESTREL=${1:?usage: refusal.sh KESTREL}

if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipped"
  exit 77
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset TMUX
SOCK=kestrel-refusal-$$
DIR=$(mktemp -d)
trap 'tmux -L "$SOCK" kill-server 2>/dev/null; rm -rf "$DIR"' EXIT INT TERM
MESSAGE="doesn't work for one times!!!!!"

T() { tmux -L "$SOCK" -f /dev/null "$@"; }
pane() { T capture-pane -p; }
shows() { pane | grep -qF -- "$1"; }
exists() { [ -s "$DIR/$1" ]; }  # written, not just created
fail() {
  echo "FAIL: $*"
  pane | sed 's/^/| /'
  exit 1
}
# Runs a check every 0.1 s until it holds or TENTHS tenths have passed.
poll() {
  tenths=$1
  shift
  i=0
  while [ $i -lt "$tenths" ]; do
    if "$@"; then return 0; fi
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
wait_for() { poll 50 shows "$1" || fail "'$1' does not appear"; }
type_line() {
  T send-keys -l "$1"
  T send-keys Enter
}
now() { date +%s; }

T new-session -d -x 80 -y 30 "bash" || fail "tmux did not start"
T send-keys -l "cd '$DIR'; PS1='$ '"
T send-keys Enter
wait_for '$ '

type_line "stty -g > before; '$KESTREL'; echo \$? > rc; stty -g > after"
wait_for "Now type one of the numbers"
type_line 9
wait_for "Press any key"
T send-keys x
wait_for "number?"
start=$(now)
T send-keys 1
T send-keys Enter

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
