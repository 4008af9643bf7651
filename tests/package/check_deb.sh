#!/usr/bin/env bash
# Unpacks the Debian package into a temporary root (dpkg -x) and checks what
# it installs: the layout, the documents, a program linked dynamically against
# the C library only, and runs it through pipes from other folders: it finds
# its data in ../share/chemterm, beside its own folder. With an end-to-end test executable as second argument, the
# end-to-end tests run against the installed program as well, through pipes
# and in pseudo-terminals.
#
#   tests/package/check_deb.sh build-pkg/chemterm_1.0_amd64.deb [build/chemterm_e2e_tests]
set -euo pipefail

deb=${1:?usage: check_deb.sh PACKAGE.deb [E2E_TESTS]}
e2e=${2:-}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

fail() {
  echo "FAIL: $1"
  exit 1
}

# The program, every file of the source tree's data/ folder and the
# documents, each where Debian keeps such files.
data=$(cd "$(dirname "$0")/../../data" && pwd)
program=/usr/bin/chemterm
folder=/usr/share/chemterm
[ -x "$root$program" ] || fail "no program $program"
for file in $(ls "$data"); do
  [ -f "$root$folder/$file" ] || fail "$folder/$file not in the package"
done
for file in /usr/share/doc/chemterm/copyright /usr/share/doc/chemterm/changelog.gz \
  /usr/share/man/man1/chemterm.1.gz; do
  [ -f "$root$file" ] || fail "$file not in the package"
done
gzip -t "$root/usr/share/doc/chemterm/changelog.gz" "$root/usr/share/man/man1/chemterm.1.gz"
head -1 "$root/usr/share/doc/chemterm/copyright" |
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not in the machine-readable format"

# The C library (and the maths library and the loader) shared, the C++
# runtime linked in.
needed=$(readelf -d "$root$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
case $needed in
  *libc.so.*) ;;
  *) fail "the program does not load the C library: $needed" ;;
esac
case $needed in
  *libstdc++*|*libgcc_s*) fail "the program loads the C++ runtime: $needed" ;;
esac

[ -L "$root$program" ] && fail "$program is a link, not the program"
head -c 2 "$root$program" | grep -q '^#!' && fail "$program is a script, not the program"

# A copy of the tree without the data, for a program that finds none.
mkdir -p "$root/nodata/usr/bin" "$root/elsewhere"
cp "$root$program" "$root/nodata$program"

check() {
  local what=$1 output status
  shift
  set +e
  output=$(printf 'xmH2O\nxe' | timeout 10 "$@")
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $what: exit status $status"
    exit 1
  fi
  case $output in
    *"Mass is 18.015 gm/mol"*) echo "ok: $what" ;;
    *) echo "FAIL: $what: no mass of H2O in the output:"; printf '%s\n' "$output"; exit 1 ;;
  esac
}

# Runs a command line with dash, Debian's /bin/sh, in FOLDER (which SETUP may
# change, even remove) and compares standard output, standard error and the
# status with what is expected.
expect_run() {  # WHAT FOLDER SETUP EXPECTED_OUTPUT EXPECTED_ERRORS EXPECTED_STATUS COMMAND...
  local what=$1 folder=$2 setup=$3 want_out=$4 want_err=$5 want_status=$6 out err status
  shift 6
  set +e
  out=$(cd "$folder" && timeout 10 dash -c "$setup"' exec "$@"' _ "$@" </dev/null 2>"$root/errors")
  status=$?
  set -e
  # Started in a folder that is gone, dash itself says so before it reads a
  # line of any script (its getcwd() at start-up); the program must add
  # nothing to that.
  err=$(grep -v '^[^:]*: [0-9]*: getcwd() failed: ' "$root/errors" || true)
  if [ "$out" != "$want_out" ] || [ "$err" != "$want_err" ] || [ "$status" -ne "$want_status" ]; then
    echo "FAIL: $what: status $status (not $want_status)"
    printf 'output: %s\nerrors: %s\n' "$out" "$err"
    exit 1
  fi
  echo "ok: $what"
}

check "started from another folder" bash -c 'cd "$1" && exec "$2"' _ "$root/elsewhere" "$root$program"
expect_run "a command from another folder" "$root/elsewhere" "" \
  "$(printf 'H2O\t18.015')" "" 0 "$root$program" mass H2O
expect_run "a --data of the user's own counts" "$root/elsewhere" "" \
  "" "chemterm: cannot open the data file \"mass\" in $root/elsewhere" 1 \
  "$root$program" --data "$root/elsewhere" mass H2O
expect_run "a deleted working directory: not a word from the program" "$root/elsewhere" \
  'mkdir gone && cd gone && rmdir ../gone &&' "$(printf 'H2O\t18.015')" "" 0 \
  "$root$program" mass H2O
expect_run "a missing data folder, for a command" "$root/elsewhere" "" \
  "" "chemterm: cannot open the data file \"mass\" in $root/elsewhere or in $root/nodata/usr/bin" 1 \
  "$root/nodata$program" mass H2O
expect_run "a missing data folder, for the menu" "$root/elsewhere" "" \
  "$(printf 'Program dependancies missing.\nPlease reinstall program.')" "" 0 \
  "$root/nodata$program"

if [ -n "$e2e" ]; then
  # PtyConsole drives the console probe, a test tool built from the sources
  # that no package installs: it has nothing to say about the package.
  # The tests bring their own data folders and take away files from them: the
  # copy with no data of its own beside it, so that none is found there.
  CHEMTERM_TEST_BINARY="$root/nodata$program" "$e2e" --gtest_filter='-PtyConsole.*' \
    --gtest_brief=1
fi
