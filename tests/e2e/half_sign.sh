#!/bin/sh
# The one-half sign in a real terminal: the drill for 6 runs in tmux on
# a private socket, and the red ½ of its marks must show as U+00BD
# beside the number, and move left with the marks after a step.
# Usage: half_sign.sh KESTREL   (the built program)
set -u
KESTREL=${1:?usage: half_sign.sh KESTREL}

if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipped"
  exit 77
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset TMUX
SOCK=kestrel-half-$$
HALF=$(printf '\302\275')
trap 'tmux -L "$SOCK" kill-server 2>/dev/null' EXIT INT TERM

T() { tmux -L "$SOCK" -f /dev/null "$@"; }
pane() { T capture-pane -p; }
shows() { pane | grep -qF -- "$1"; }
# Waits up to 5 s, every 0.1 s, for TEXT to appear in the pane.
wait_for() {
  i=0
  while [ $i -lt 50 ]; do
    if shows "$1"; then return 0; fi
    sleep 0.1
    i=$((i + 1))
  done
  echo "FAIL: '$1' does not appear"
  pane | sed 's/^/| /'
  exit 1
}
type_line() {
  T send-keys -l "$1"
  T send-keys Enter
}

T new-session -d -x 80 -y 30 "$KESTREL" || exit 1
wait_for "Now type one of the numbers"
type_line 6
wait_for "Press any key"
T send-keys x
wait_for "number?"
type_line 27
# Row 12 of the drill: the digits 2 and 7, then "+", ½ and the red
# trailing zero of the first step.
wait_for "7 + ${HALF}0"
wait_for "Add half the neighbour"
type_line 12
# The next step's plus and ½ stand between the 2 and the 7.
wait_for "2 + ${HALF}7"
echo "ok: the one-half sign shows as U+00BD and moves with the marks"
