#!/bin/sh
# Checks the manual page as groff and man-db see it: groff with every warning
# on has nothing to say, man renders it without a warning, and lexgrog, which
# fills the whatis database for `man -k` and `whatis`, finds its NAME line.
# Ends with 77 (skipped) when groff, man or lexgrog is missing.
#
#   tests/package/check_manual.sh doc/chemterm.1
set -eu

page=${1:?usage: check_manual.sh PAGE}
for tool in groff man lexgrog; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: no $tool"; exit 77; }
done
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

fail() {
  echo "FAIL: $1"
  cat "$errors"
  exit 1
}

groff -ww -z -man "$page" 2>"$errors" || fail "groff -ww -z -man $page"
[ ! -s "$errors" ] || fail "groff warns about $page"

text=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$errors") || fail "man -l $page"
[ ! -s "$errors" ] || fail "man warns about $page"
for heading in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS 'EXIT STATUS' ENVIRONMENT FILES \
  EXAMPLES; do
  printf '%s\n' "$text" | grep -qx "$heading" || fail "no section $heading in the rendered page"
done

whatis=$(lexgrog "$page" 2>"$errors") || fail "lexgrog finds no NAME line in $page"
case $whatis in
  *'"chemterm - '*) ;;
  *) fail "lexgrog: not the NAME line of chemterm: $whatis" ;;
esac
echo "ok: $page"
