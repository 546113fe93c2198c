#!/bin/sh
# A drill in wide characters in a real terminal: the program, beside the
# tests' Chinese catalogue as its zh_CN one, runs the drill for 11 in
# tmux with a Chinese UTF-8 locale. tmux gives each ideograph two cells:
# the texts stand where the catalogue puts them, and the digits, marks
# and the product stay in the English columns. Without the locale the
# script is skipped (status 77).
# Usage: wide.sh KESTREL WIDE_MO   (the built program, the catalogue)
set -u
KESTREL=${1:?usage: wide.sh KESTREL WIDE_MO}
WIDE_MO=${2:?usage: wide.sh KESTREL WIDE_MO}
. "$(dirname "$0")/lib.sh"

if ! locale -a | grep -qix zh_CN.utf8; then
  echo "skipped: no locale zh_CN.UTF-8"
  exit 77
fi
# The program finds its catalogues in the folder beside it.
mkdir -p "$DIR/locale/zh_CN/LC_MESSAGES"
cp "$KESTREL" "$DIR/kestrel"
cp "$WIDE_MO" "$DIR/locale/zh_CN/LC_MESSAGES/kestrel.mo"

start_session "env LANGUAGE= LC_ALL= LC_MESSAGES= LANG=zh_CN.UTF-8 $DIR/kestrel; echo status \$?; sleep 60" || exit 1
wait_for "现在输入其中一个数，然后按回车键。"
type_line 11
wait_for "按任意键继续"
send x
wait_for "输入数字？（最多6位）"
type_line 123456
wait_for "加上右边的数"
# Row 12: the number and its marks, in the English columns.
row_is 12 "    0    1    2    3    4    5    6 +  0" || fail "the number's row moved"
type_line 6
wait_for "对了"
# The texts whole, nothing of the prompt left beside them.
row_is 1 "加上右边的数" || fail "row 1 is not the rule text alone"
row_is 2 "对了" || fail "row 2 is not \"correct\" alone"
for answer in 11 10 8 5 3 1; do type_line "$answer"; done
wait_for "还要继续吗？(y/n)?"
row_is 15 "    1    3    5    8    0    1    6" || fail "the product is not on row 15"
send n
poll 50 shows "status 0" || fail "'n' does not end the practice"
echo "ok: a drill of 11 in wide characters, in its columns"
