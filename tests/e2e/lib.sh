# shellcheck shell=sh
# Shared by the end-to-end scripts that run the program in tmux, sourced
# with `. "$(dirname "$0")/lib.sh"`: a tmux server on a private socket
# with one 80x30 session, the scratch folder $DIR of checks.sh, both
# gone at the end, and helpers to read the pane and wait for it.
# Without tmux the script is skipped (status 77).

if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipped"
  exit 77
fi

. "$(dirname "$0")/checks.sh"
export LANG=C.UTF-8
unset TMUX
SOCK=kestrel-$(basename "$0" .sh)-$$
trap 'tmux -L "$SOCK" kill-server 2>/dev/null; rm -rf "$DIR"' EXIT INT TERM

T() { tmux -L "$SOCK" -f /dev/null "$@"; }
# Starts the session running COMMAND (tmux options may come first).
start_session() { T new-session -d -x 80 -y 30 -s e2e "$@"; }
send() { T send-keys -t e2e "$@"; }
type_line() {
  send -l "$1"
  send Enter
}
pane() { T capture-pane -p -t e2e; }
shows() { pane | grep -qF -- "$1"; }
exists() { [ -s "$DIR/$1" ]; } # written, not just created
# Reports a failed check with the pane and ends the script. A script
# that sets KEEP_GOING before sourcing this goes on instead: the failure
# is counted (see finish in checks.sh) and the pane shown with its line
# ends and control characters.
fail() {
  echo "FAIL: $*"
  if [ -n "${KEEP_GOING-}" ]; then
    pane | cat -A | sed 's/^/| /'
    FAILS=$((FAILS + 1))
    return
  fi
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
lacks() { ! shows "$1"; }
wait_gone() { poll 50 lacks "$1" || fail "'$1' does not go away"; }
row_is() { [ "$(pane | sed -n "$1p")" = "$2" ]; }
wait_file() { poll 50 exists "$1" || fail "the shell did not write $1"; }
# The cells ROW COL ... as "char colour|" each, colours in ANSI numbers,
# through the e2e_cells helper $CELLS; with CELLS_ATTRIBUTES set, as
# "char colour attributes|".
cells() {
  if [ -n "${CELLS_ATTRIBUTES-}" ]; then set -- -a "$@"; fi
  T capture-pane -p -e -t e2e | "$CELLS" "$@" | tr '\n' '|'
}
cells_are() {
  want=$1
  shift
  [ "$(cells "$@")" = "$want" ]
}
wait_cells() {
  want=$1
  shift
  poll 50 cells_are "$want" "$@" || fail "cells $* show '$(cells "$@")', not '$want'"
}
# Starts the session with a shell in $DIR, its prompt "$ ".
start_shell() {
  start_session -c "$DIR" "env PS1='$ ' sh" || exit 1
  poll 50 shows '$' || fail "no shell prompt"
}
# From the program's first screen to the first question of the drill
# for N: picks N, passes the page before the drill, waits for the entry.
open_drill() {
  wait_for "Now type one of the numbers"
  type_line "$1"
  wait_for "Press any key"
  send x
  wait_for "number?"
}
