#!/bin/sh
# How the program leaves the terminal, in tmux: through a pipe to the
# terminal the drill is drawn as without one (and a log of it replays
# the same); in windows of 17 to 25 rows the drill's first row stays
# at every way out; nothing of the small-window notice stays; and the
# words of each ending stand on the line below the drill.
# Usage: leaving_test.sh KESTREL
set -u
KESTREL=$1
KEEP_GOING=1
. "$(dirname "$0")/lib.sh"

# The whole pane with its colours, rows FIRST to LAST.
rows() { T capture-pane -p -e -t e2e | sed -n "$1,$2p"; }
prompt_on() { row_is "$1" '$'; }
has_prompt() { pane | grep -qx '[$]'; }
row_1_is() { row_is 1 "$1" || fail "$2: row 1 reads '$(pane | sed -n 1p)'"; }
# From "number?" to the closing question of the drill for 11 on 123456.
answer_all() {
  type_line 123456
  for answer in 6 11 10 8 5 3 1; do type_line $answer; done
  wait_for "do you wish to continue"
}
# The window to WIDTH x HEIGHT, and the shell's terminal told so before
# the next program starts (it would wrap its text to the old width):
# tmux resizes the terminal a while after the window, so ask again
# until it has.
resize() {
  T resize-window -t e2e -x "$1" -y "$2"
  tries=0
  while [ $tries -lt 20 ]; do
    send clear Enter
    type_line "stty size"
    if poll 10 shows "$2 $1"; then return; fi
    tries=$((tries + 1))
  done
  fail "the shell's terminal is not ${1}x$2"
}
ask_clear() {
  send clear Enter
  poll 50 prompt_on 1 || fail "no prompt after clear"
}

start_shell

# Through a pipe, and through tee into a log: the screen at the closing
# question is the one shown without the pipe, cell for cell.
type_line "'$KESTREL'"
open_drill 11
answer_all
rows 1 25 >"$DIR/direct"
send n
poll 50 has_prompt || fail "no prompt after the direct practice"
rows 1 26 >"$DIR/direct-end"
for pipe in "| cat" "| tee log"; do
  ask_clear
  type_line "'$KESTREL' $pipe"
  open_drill 11
  answer_all
  rows 1 25 >"$DIR/piped"
  cmp -s "$DIR/direct" "$DIR/piped" ||
    fail "'$pipe' shows another drill: $(diff "$DIR/direct" "$DIR/piped" | cat -v | head -5)"
  send n
  poll 50 has_prompt || fail "no prompt after '$pipe'"
done
# The log replayed in a terminal of the same size ends as the practice.
ask_clear
type_line "clear; cat log"
poll 50 shows "The rule for 11: you answered n" || fail "the log does not replay"
sleep 0.2
rows 1 26 >"$DIR/replayed"
cmp -s "$DIR/direct-end" "$DIR/replayed" ||
  fail "the log replays otherwise: $(diff "$DIR/direct-end" "$DIR/replayed" | cat -v | head -5)"

# Windows of 17 to 25 rows: leaving at each wait of a drill keeps its
# first row in sight. The program runs under a quiet sh that then
# sleeps, so that only what the program wrote is on the screen.
quiet() { type_line "sh -c 'echo \$\$ > pid; $1; echo \$? > rc; exec sleep 60' 2>/dev/null"; }
# The program's process: the quiet sh's child.
pid_of() { pgrep -P "$(cat "$DIR/pid")" -x kestrel; }
for height in 17 20 24 25; do
  resize 80 "$height"
  for way in closing-n answer-term answer-crash entry-input-end; do
    ask_clear
    rm -f "$DIR/rc"
    if [ $way = entry-input-end ]; then
      printf '11\nx' >"$DIR/in"
      quiet "\"$KESTREL\" < in"
      wait_for "number?"
      first=$entry
    else
      quiet "\"$KESTREL\""
      open_drill 11
      entry=$(pane | sed -n 1p)
      type_line 123456
      wait_for "add the neighbour"
      first=$(pane | sed -n 1p)
      case $way in
      closing-n)
        for answer in 6 11 10 8 5 3 1; do type_line $answer; done
        wait_for "do you wish to continue"
        first=$(pane | sed -n 1p)
        send n
        ;;
      answer-term) kill -TERM "$(pid_of)" ;;
      answer-crash) kill -SEGV "$(pid_of)" ;;
      esac
    fi
    wait_file rc
    if [ $way = closing-n ] && [ "$height" = 17 ]; then
      # The one row below the drill takes the words; their line end
      # then scrolls.
      row_is 16 "The rule for 11: you answered n, so the practice stopped." ||
        fail "17 rows, closing-n: no words on the last row but one"
    else
      row_1_is "$first" "$height rows, $way"
    fi
    send C-c
    poll 50 has_prompt || fail "$height rows, $way: no prompt"
  done
  # Ctrl-C, with the ending's words and the shell's own newline under
  # the drill: room for them from 20 rows on.
  if [ "$height" -ge 20 ]; then
    ask_clear
    type_line "'$KESTREL'"
    open_drill 11
    type_line 123456
    wait_for "add the neighbour"
    send C-c
    poll 50 has_prompt || fail "$height rows, Ctrl-C: no prompt"
    row_1_is "add the neighbour" "$height rows, Ctrl-C"
    row_is 17 "The rule for 11: you stopped the practice." ||
      fail "$height rows, Ctrl-C: no words on row 17"
  fi
done
resize 80 30

# The notice of a window too small is gone once the program has ended.
ask_clear
type_line "sh -c 'echo \$\$ > pid; exec \"$KESTREL\"'"
open_drill 11
type_line 123456
wait_for "add the neighbour"
T resize-window -t e2e -x 30 -y 12
wait_for "40x16"
kill -TERM "$(cat "$DIR/pid")"
poll 50 has_prompt || fail "no prompt after the end under the notice"
sleep 0.2
shows "Please" && fail "the notice stays after the end"
shows "40x16" && fail "the notice's size stays after the end"
resize 80 30

# Each ending's words on the row below the drill, the prompt under them.
ending() { # NAME KEYS... : after the keys the program ends; row 26 says
  name=$1
  want=$2
  shift 2
  ask_clear
  type_line "'$KESTREL'"
  open_drill "$1"
  shift
  "$@"
  poll 50 row_is 26 "$want" || fail "$name: row 26 reads '$(pane | sed -n 26p)'"
  poll 50 has_prompt || fail "$name: no prompt"
}
clean() { answer_all; send y; answer_all; send y; }
refused() { type_line 1; }
stop() { type_line 123456; wait_for "add the neighbour"; send C-c; }
say_n() { answer_all; send N; }
ending twice "The rule for 11: done twice in a row without a mistake." 11 clean
ending n "The rule for 11: you answered n, so the practice stopped." 11 say_n
ending stop "The rule for 12: you stopped the practice." 12 stop
ending refused "The rule for 9: the number 1 was refused." 9 refused

# In a window narrower than the words they wrap at a blank, as the
# plain text does: no word cut at the window's edge.
resize 45 30
ask_clear
type_line "'$KESTREL'"
wait_for "enter."
type_line 11
wait_for "Press any key"
send x
wait_for "number?"
say_n
poll 50 has_prompt || fail "45 columns: no prompt"
if ! row_is 26 "The rule for 11: you answered n, so the" ||
  ! row_is 27 "practice stopped."; then
  fail "45 columns: the words read '$(pane | sed -n 26,27p | tr '\n' '|')'"
fi
resize 80 30

# Ctrl-C before any choice: the words on the line after the text.
ask_clear
type_line "'$KESTREL'"
wait_for "Now type one of the numbers"
send C-c
poll 50 shows "You stopped the practice." || fail "no words after Ctrl-C in the introduction"
words=$(pane | grep -n "You stopped the practice." | cut -d: -f1)
text=$(pane | grep -n "Now type one of the numbers" | cut -d: -f1)
[ "$words" -gt "$text" ] || fail "the words are not under the introduction"
pane | sed -n "${words}p" | grep -qx "You stopped the practice." ||
  fail "the words do not stand on a line of their own"

finish "ok: pipes, short windows, the notice and the endings leave the terminal right"
