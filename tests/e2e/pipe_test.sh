#!/bin/sh
# The built program with standard input and output that are no
# terminal: it runs the same and ends at the end of its input, or when
# nobody reads its output any more.
# Usage: pipe_test.sh KESTREL
set -u
KESTREL=$1
. "$(dirname "$0")/checks.sh"

# Runs the program on INPUT (printf format) with TERM as given; the
# status goes to $DIR/rc, the output to $DIR/out.
run() {
  term=$1
  input=$2
  # shellcheck disable=SC2059
  printf "$input" | env TERM="$term" timeout 10 "$KESTREL" >"$DIR/out"
  echo $? >"$DIR/rc"
}
says() { grep -aqF -- "$1" "$DIR/out" || fail "$2: no '$1' in the output"; }

PRACTICE='11%sx123456%s6%s11%s10%s8%s5%s3%s1%sn'
# PRACTICE is the format: each %s is a line end.
# shellcheck disable=SC2059
lines() { printf "$PRACTICE" "$1" "$1" "$1" "$1" "$1" "$1" "$1" "$1" "$1"; }

run xterm-256color "$(lines '\n')"
status_is 0 "a whole practice"
says "well done, no mistakes" "a whole practice"

run "" "$(lines '\r\n')"
status_is 0 "CR LF line ends, no TERM"
says "well done, no mistakes" "CR LF line ends, no TERM"

# A terminal type that cannot place the cursor is refused only when the
# output is that terminal; into a pipe the drill goes all the same.
run dumb "$(lines '\r')"
status_is 0 "CR line ends, TERM=dumb with the output in a pipe"
says "well done, no mistakes" "CR line ends, TERM=dumb"

# NO_COLOR (set, not empty): not one colour sequence in the bytes, with
# terminfo's terminal and with the ECMA-48 fallback; empty, it is unset.
ESC=$(printf '\033')
COLOUR_SGR="$ESC\[([0-9;]*;)?(3[0-9]|4[0-9]|9[0-7]|10[0-7])(;[0-9;]*)?m"
# A whole practice with the environment given; the output to $DIR/out.
practice() { printf '%b' "$(lines '\n')" | env "$@" timeout 10 "$KESTREL" >"$DIR/out"; }
for term in xterm-256color kestrel-unknown; do
  practice TERM=$term NO_COLOR=1
  says "well done, no mistakes" "NO_COLOR, TERM=$term"
  grep -aqE "$COLOUR_SGR" "$DIR/out" && fail "NO_COLOR, TERM=$term: a colour sequence"
  grep -aqF "${ESC}[7m" "$DIR/out" || fail "NO_COLOR, TERM=$term: no reverse video"
done
practice TERM=xterm-256color NO_COLOR=
grep -aqE "$COLOUR_SGR" "$DIR/out" || fail "NO_COLOR empty: no colours"

run xterm "11"
status_is 0 "a last line without its end"
says "You have decided to multiply something by 11" "a last line without its end"

run xterm ""
status_is 0 "no input at all"

# Escape sequences and bytes beyond ASCII in place of keys change
# nothing.
run xterm '11\n\033[A\303\251123456\n\033OP6\n11\n10\n8\n5\n3\n1\nn'
status_is 0 "keys without a character"
says "well done, no mistakes" "keys without a character"

# Wrong answers for ever, read by nobody after a while: the program
# ends when its output is closed.
{
  yes 11 | timeout 10 "$KESTREL"
  echo $? >"$DIR/rc"
} | head -c 2000 >/dev/null
status_is 141 "output closed (killed by SIGPIPE, not by the timeout)"

finish "all pipe checks passed"
