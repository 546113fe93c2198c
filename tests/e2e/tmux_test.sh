#!/bin/sh
# The built program in a real terminal emulator: tmux on a private
# socket runs it in a shell, the test types at it and reads back the
# characters and colours of the pane.
# Usage: tmux_test.sh KESTREL CELLS   (CELLS: the e2e_cells helper)
set -u
KESTREL=$1
CELLS=$2

KEEP_GOING=1
. "$(dirname "$0")/lib.sh"
same_file() {
  cmp -s "$DIR/$1" "$DIR/$2" || fail "$1 and $2 differ: $(cat "$DIR/$1") / $(cat "$DIR/$2")"
}

# The number as the drill shows it, in cyan (6), with the prompts'
# red (1) marks around it.
NUMBER="0 1|1 6|2 6|3 6|4 6|5 6|6 6|+ 1|0 1|"
wait_number() {
  wait_cells "$NUMBER" 12 5 12 10 12 15 12 20 12 25 12 30 12 35 12 37 12 40
}

# Up to the drill for 11 with 123456, prompts on.
start_drill() {
  open_drill 11
  type_line 123456
  wait_number
}
# Every step answered right: each answer's digit stands in blue (4) on
# the answer row, right to left under the digits; then the closing
# question.
answer_all() {
  col=35
  for answer in 6 11 10 8 5 3 1; do
    type_line $answer
    wait_cells "$((answer % 10)) 4|" 15 $col
    col=$((col - 5))
  done
  wait_for "do you wish to continue"
}

start_shell

# A whole practice: every step answered right, then "n".
type_line "stty -g > before; '$KESTREL'; echo \$? > rc; stty -g > after"
start_drill
answer_all
# One row or one column short of what a drill uses: the notice hides
# the drill, and says the size in full; a "y" typed under it is
# dropped, not taken for a new drill.
for size in "40 15" "39 24"; do
  T resize-window -t e2e -x "${size% *}" -y "${size#* }"
  wait_for "40x16"
  send y
  sleep 0.3
  T resize-window -t e2e -x 80 -y 30
  wait_for "do you wish to continue"
done
wait_cells "1 6|1 4|0 4|" 12 10 15 5 15 25
send n
wait_file after
same_file before after
[ "$(cat "$DIR/rc")" = 0 ] || fail "exit status $(cat "$DIR/rc"), not 0"
# The last drill screen stays, why it ended on the row below it; the
# shell goes on under that.
wait_cells "1 6|1 4|0 4|" 12 10 15 5 15 25
row_is 26 'The rule for 11: you answered n, so the practice stopped.' ||
  fail "no ending on row 26"
row_is 27 '$' || fail "the prompt is not on row 27"

# An unknown terminal type (the ECMA-48 fallback), a window too small,
# a suspend and a resume, then Ctrl-C in the middle of the drill.
send clear Enter
type_line "stty -g > before2; TERM=kestrel-unknown '$KESTREL'; echo \$? > rc2; stty -g > after2"
start_drill
T resize-window -t e2e -x 30 -y 20
wait_for "Please enlarge the window"
wait_for "40x16"
T resize-window -t e2e -x 80 -y 30
wait_number
# The shell takes over at Ctrl-Z (its list goes on: the status is that
# of a stopped job) and gives the program back at fg.
send C-z
wait_for "Stopped"
wait_file after2
same_file before2 after2
[ "$(cat "$DIR/rc2")" = 148 ] || fail "exit status $(cat "$DIR/rc2") at Ctrl-Z, not 148"
type_line "fg"
wait_gone "Stopped"
wait_number
# Ctrl-C ends the program at once; the shell drops the rest of a list
# after it, so the checks are typed at the next prompt (which the shell
# puts a row lower, after a newline of its own).
send C-c
poll 50 row_is 28 '$' || fail "no prompt below the drill screen after Ctrl-C"
row_is 26 'The rule for 11: you stopped the practice.' ||
  fail "no ending on row 26 after Ctrl-C"
type_line "echo \$? > rc3; stty -g > after3"
wait_file after3
same_file before2 after3
[ "$(cat "$DIR/rc3")" = 130 ] || fail "exit status $(cat "$DIR/rc3") after Ctrl-C, not 130"
wait_number

# The usual 80x24 window shows the drill and plays it to the end; the
# drill stays where it is, the ending and the shell's prompt under the
# rows it uses.
send clear Enter
T resize-window -t e2e -x 80 -y 24
type_line "'$KESTREL'; echo \$? > rc4"
start_drill
answer_all
send n
wait_file rc4
[ "$(cat "$DIR/rc4")" = 0 ] || fail "exit status $(cat "$DIR/rc4") at 80x24, not 0"
wait_cells "1 6|1 4|0 4|" 12 10 15 5 15 25
row_is 1 "add the neighbour" || fail "row 1 scrolled off at 80x24"
row_is 17 'The rule for 11: you answered n, so the practice stopped.' ||
  fail "no ending on row 17 at 80x24"
row_is 18 '$' || fail "the prompt is not on row 18 at 80x24"

finish "all end-to-end checks passed"
