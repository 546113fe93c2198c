#!/bin/sh
# The command line of the built program: help, version, and the refusal
# of anything else, each with its standard output, standard error and
# exit status. No terminal needed.
# Usage: cli_test.sh KESTREL VERSION
set -u
KESTREL=${1:?usage: cli_test.sh KESTREL VERSION}
VERSION=${2:?usage: cli_test.sh KESTREL VERSION}
. "$(dirname "$0")/checks.sh"

# Runs the program with the arguments given, input closed; keeps
# $DIR/out, $DIR/err and $DIR/rc.
run() {
  timeout 10 "$KESTREL" "$@" </dev/null >"$DIR/out" 2>"$DIR/err"
  echo $? >"$DIR/rc"
}
empty() { [ ! -s "$DIR/$1" ] || fail "$2: $1 is not empty: $(head -c 200 "$DIR/$1")"; }
is() { [ "$(cat "$DIR/$1")" = "$2" ] || fail "$3: $1 is '$(cat "$DIR/$1")', not '$2'"; }
has() { grep -qF -- "$2" "$DIR/$1" || fail "$3: no '$2' in $1"; }

for opt in --help -h; do
  run $opt
  status_is 0 "$opt"
  empty err "$opt"
  has out "Usage: kestrel" "$opt"
  has out "11, 12, 6, 7, 5, 9, 8, 4, 3" "$opt (the order of the rules)"
  for key in Enter Backspace "n, N" Ctrl-C Ctrl-Z; do
    grep -qE "^  $key  " "$DIR/out" || fail "$opt: the key $key is not told"
  done
done

for opt in --version -V; do
  run $opt
  status_is 0 "$opt"
  empty err "$opt"
  # The name and version first; the licence and the warranty last, as
  # GNU programs end theirs.
  [ "$(head -n 1 "$DIR/out")" = "kestrel $VERSION" ] ||
    fail "$opt: the first line is '$(head -n 1 "$DIR/out")'"
  has out "Copyright (C) 2026 the Kestrel authors" "$opt"
  [ "$(tail -n 2 "$DIR/out")" = "License MIT: <https://opensource.org/license/mit>.
There is NO WARRANTY, to the extent permitted by law." ] ||
    fail "$opt: it does not end with the licence and the warranty"
done

# Anything else: a usage error, and nothing of the tutor.
for case in "--x|unrecognized option '--x'" "-x|unrecognized option '-x'" \
  "11|unexpected argument '11'" "--help 11|unexpected argument '11'" \
  "-- --help|unexpected argument '--help'" "-|unexpected argument '-'"; do
  args=${case%%|*}
  message=${case#*|}
  # shellcheck disable=SC2086
  run $args
  status_is 2 "$args"
  empty out "$args"
  is err "kestrel: $message
Try 'kestrel --help'." "$args"
done

# Help that cannot be written is not a success.
if [ -w /dev/full ]; then
  timeout 10 "$KESTREL" --help >/dev/full 2>/dev/null
  rc=$?
  [ $rc = 1 ] || fail "--help to a full disk: status $rc, not 1"
fi

# The catalogues, wherever the program stands: beside it in the build
# folder, and under share/locale of any prefix it is copied into (no
# setting tells it where). German wherever a German locale is at hand.
if locale -a | grep -qix 'de_DE.utf8'; then
  german() { env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 timeout 10 "$1" --help </dev/null | head -n 1; }
  built=$(german "$KESTREL")
  case $built in
  "" | Usage:*) fail "the build folder's program speaks no German: '$built'" ;;
  esac
  prefix="$DIR/somewhere/else"
  mkdir -p "$prefix/bin" "$prefix/share/locale/de/LC_MESSAGES"
  cp "$KESTREL" "$prefix/bin/kestrel"
  cp "$(dirname "$KESTREL")/locale/de/LC_MESSAGES/kestrel.mo" "$prefix/share/locale/de/LC_MESSAGES/"
  [ "$(german "$prefix/bin/kestrel")" = "$built" ] ||
    fail "a program copied into a prefix does not find its share/locale: '$(german "$prefix/bin/kestrel")'"
  # The language by the rule the page follows too: Portuguese of any
  # country is Brazilian, English ends the search, one without a
  # catalogue gives the next.
  lang_help() { env -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 LANGUAGE="$1" timeout 10 "$KESTREL" --help </dev/null; }
  if [ "$(lang_help pt)" != "$(lang_help pt_BR)" ] || [ "$(lang_help pt | head -n 1)" = "$built" ]; then
    fail "LANGUAGE=pt: not the Brazilian catalogue"
  fi
  for list in en:de en_GB:de; do
    case $(lang_help $list) in
    Usage:*) ;;
    *) fail "LANGUAGE=$list: '$(lang_help $list)', not English" ;;
    esac
  done
  [ "$(lang_help xx:de | head -n 1)" = "$built" ] || fail "LANGUAGE=xx:de: '$(lang_help xx:de)', not German"
else
  echo "skipped: the catalogues' place (no de_DE.UTF-8 locale)"
fi

finish "all command line checks passed"
