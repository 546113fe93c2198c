#!/bin/sh
# The built program on terminals unlike xterm, in tmux on a private
# socket: one that cannot place the cursor is refused before anything
# is written; on one without colours (vt100), and under NO_COLOR, the
# drill is written without a single colour sequence and its marks
# stand apart by their attributes.
# Usage: terminals.sh KESTREL CELLS   (CELLS: the e2e_cells helper)
set -u
KESTREL=$1
CELLS=$2

KEEP_GOING=1
CELLS_ATTRIBUTES=1 # the cells as "char colour attributes|"
. "$(dirname "$0")/lib.sh"
# No SGR in the pane that sets a colour (tmux writes 39 and 49 for the
# defaults, which are no colour).
colourless() {
  ! T capture-pane -p -e -t e2e | grep -aqE \
    "$(printf '\033')\[([0-9;]*;)?(3[0-8]|4[0-8]|9[0-7]|10[0-7])(;[0-9;]*)?m"
}

start_shell

# A terminal that terminfo knows but that cannot place the cursor: one
# line on standard error, status 1, and nothing on standard output (the
# pane keeps only the command and the next prompt). Started by a short
# name, so that the command fits the first row wherever the build is.
ln -sf "$KESTREL" "$DIR/kestrel"
send clear Enter
type_line "TERM=dumb ./kestrel 2>err; echo \$? >rc"
wait_file rc
[ "$(cat "$DIR/rc")" = 1 ] || fail "TERM=dumb: status $(cat "$DIR/rc"), not 1"
[ "$(cat "$DIR/err")" = "kestrel: the terminal 'dumb' cannot place the cursor; run kestrel in a terminal such as xterm" ] ||
  fail "TERM=dumb: standard error is '$(cat "$DIR/err")'"
poll 50 row_is 2 '$' || fail "TERM=dumb: something besides the prompt on the pane"
rm -f "$DIR/rc"

# The drill for 11 with 123456, prompts on: the typed digits plain, the
# red marks (0, +, 0) reverse; after the first answer its result digit
# bold, the + moved on and the old place blank; after the second the
# green carry marks reverse.
colourless_drill() {
  what=$1
  shift
  send clear Enter
  type_line "env $* '$KESTREL'; echo \$? >rc"
  open_drill 11
  type_line 123456
  wait_cells "0 -1 r|1 -1 -|6 -1 -|+ -1 r|0 -1 r|" 12 5 12 10 12 35 12 37 12 40
  type_line 6
  wait_cells "6 -1 b|+ -1 r|  -1 -|" 15 35 12 32 12 37
  type_line 11
  wait_cells "1 -1 b|+ -1 r|1 -1 r|" 15 30 13 27 13 28
  colourless || fail "$what: a colour sequence reached the terminal"
  for answer in 10 8 5 3 1; do type_line $answer; done
  wait_for "do you wish to continue"
  send n
  wait_file rc
  [ "$(cat "$DIR/rc")" = 0 ] || fail "$what: status $(cat "$DIR/rc"), not 0"
  colourless || fail "$what: a colour sequence reached the terminal"
  rm -f "$DIR/rc"
}
colourless_drill vt100 TERM=vt100
colourless_drill NO_COLOR TERM=xterm-256color NO_COLOR=1
# The ECMA-48 fallback under NO_COLOR too.
colourless_drill "unknown TERM, NO_COLOR" TERM=kestrel-unknown NO_COLOR=1

finish "all terminal checks passed"
