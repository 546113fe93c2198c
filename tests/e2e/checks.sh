# shellcheck shell=sh
# Shared by the end-to-end scripts, sourced with
# `. "$(dirname "$0")/checks.sh"` (lib.sh sources it for the tmux ones):
# a scratch folder $DIR, gone at the end, and checks that count a
# failure and go on, so that one run reports them all.

DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT INT TERM
FAILS=0

# Counts a failed check and goes on.
fail() {
  echo "FAIL: $*"
  FAILS=$((FAILS + 1))
}
# STATUS WHAT: the status kept in $DIR/rc is STATUS.
status_is() { [ "$(cat "$DIR/rc")" = "$1" ] || fail "$2: status $(cat "$DIR/rc"), not $1"; }
# Ends the script: status 1 after any failed check, else MESSAGE.
finish() {
  if [ "$FAILS" -gt 0 ]; then
    echo "$FAILS checks failed"
    exit 1
  fi
  echo "$1"
}
