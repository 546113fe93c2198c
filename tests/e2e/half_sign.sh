#!/bin/sh
# The one-half sign in a real terminal: the drill for 6 runs in tmux on
# a private socket, and the red ½ of its marks must show as U+00BD
# beside the number, and move left with the marks after a step.
# Usage: half_sign.sh KESTREL   (the built program)
set -u
KESTREL=${1:?usage: half_sign.sh KESTREL}
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
HALF=$(printf '\302\275')

start_session "$KESTREL" || exit 1
open_drill 6
type_line 27
# Row 12 of the drill: the digits 2 and 7, then "+", ½ and the red
# trailing zero of the first step.
wait_for "7 + ${HALF}0"
wait_for "Add half the neighbour"
type_line 12
# The next step's plus and ½ stand between the 2 and the 7.
wait_for "2 + ${HALF}7"
echo "ok: the one-half sign shows as U+00BD and moves with the marks"
