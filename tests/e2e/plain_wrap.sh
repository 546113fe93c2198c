#!/bin/sh
# The plain text (the introduction, the refusal, the explanation) in
# tmux windows narrower than its lines: every row ends at a blank or at
# the end of its line, so that no word and no number splits, and only a
# word longer than a whole row breaks, at the row's end. At 80 columns
# every line stands exactly as the program writes it into a pipe. A
# window narrowed at the multiplier question wraps what comes next at
# its new width.
# Usage: plain_wrap.sh KESTREL
set -u
KESTREL=$1
KEEP_GOING=1
. "$(dirname "$0")/lib.sh"

# The lines as the program writes them where no width applies: into a
# pipe, with 13 (refused) and 11 typed, up to the wait for a key.
printf '13\n11\n' | TERM=xterm timeout 10 "$KESTREL" 2>/dev/null |
  sed '/Press any key/q' >"$DIR/lines"
grep -q "Press any key" "$DIR/lines" || fail "no plain text from a pipe"

# Starts the program alone in a window COLS wide, in place of the last
# one (the server stays up between them).
start_program() {
  T new-session -d -x "$1" -y 30 -s next "'$KESTREL'" || fail "tmux did not start"
  T kill-session -t e2e 2>/dev/null
  T rename-session -t next e2e
  wait_for "numbers"
}
# The pane's rows, those scrolled away included, from the first that
# holds FROM on; trailing blanks dropped, the typed lines (13, 11) left
# out.
rows_from() {
  T capture-pane -p -S - -t e2e | sed -n "/$1/,\$p" | sed 's/ *$//' |
    grep -vxE '13|11'
}
# The program's lines from the one that holds FROM to the one that holds
# TO.
lines_between() { sed -n "/$1/,/$2/p" "$DIR/lines" | sed 's/ *$//'; }

# The rows from FROM on, in a window COLS wide, hold the words of the
# lines from FROM to TO, in order, each whole: a row ends inside a word
# only where the word is longer than a row and the row is full.
rows_wrap() {
  cols=$1
  lines_between "$2" "$3" >"$DIR/want"
  rows_from "$2" >"$DIR/rows"
  verdict=$(awk -v W="$cols" '
    NR == FNR { for (i = 1; i <= NF; i++) want[++n] = $i; next }
    length($0) > W { print "row wider than " W ": " $0; bad = 1; exit }
    {
      for (i = 1; i <= NF; i++) {
        if (rest == "") rest = want[++m]
        if ($i == rest) { rest = ""; continue }
        if (i == NF && length($i) == W && substr(rest, 1, W) == $i) {
          rest = substr(rest, W + 1)
          continue
        }
        print "row \"" $0 "\" splits \"" rest "\""
        bad = 1
        exit
      }
    }
    END { if (!bad && (m < n || rest != "")) print "words missing from \"" want[m + 1] "\" on" }
  ' "$DIR/want" "$DIR/rows")
  [ -z "$verdict" ] || fail "at $cols columns: $verdict"
}

# 30 columns: the introduction, the refusal (whose list of the rules is
# longer than a row) and the explanation.
start_program 30
type_line 13
wait_for "recommended"
type_line 11
wait_for "Press any key"
rows_wrap 30 "Learn to multiply" "Press any key"

# 50 columns for the introduction and the refusal, then 30 for the
# explanation, typed after the window narrowed.
start_program 50
type_line 13
wait_for "recommended"
rows_wrap 50 "Learn to multiply" "to begin with"
T resize-window -t e2e -x 30 -y 30
sleep 0.3
type_line 11
wait_for "Press any key"
rows_wrap 30 "You have decided" "Press any key"

# 80 columns: every line as it is written, blanks included.
start_program 80
type_line 13
wait_for "recommended"
type_line 11
wait_for "Press any key"
lines_between "Learn to multiply" "Press any key" >"$DIR/want"
rows_from "Learn to multiply" | sed -n '1,/Press any key/p' >"$DIR/rows"
cmp -s "$DIR/want" "$DIR/rows" ||
  fail "at 80 columns the rows differ from the lines: $(diff "$DIR/want" "$DIR/rows")"

finish "the plain text wraps at blanks at 30 and 50 columns and stands as written at 80"
