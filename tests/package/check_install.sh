#!/usr/bin/env bash
# Installs the Debian package for real, as a user would (apt-get, with man-db
# there to index the manual), checks the installed program, then removes it
# and checks that none of its files is left. Run as root, on a machine where
# installing into /usr is fine (CI); it leaves the package removed.
#
#   sudo tests/package/check_install.sh build-pkg/chemterm_1.0_amd64.deb
set -euo pipefail

deb=${1:?usage: check_install.sh PACKAGE.deb}
[ "$(id -u)" -eq 0 ] || { echo "check_install.sh: run it as root"; exit 1; }
deb=$(realpath "$deb")
export DEBIAN_FRONTEND=noninteractive

fail() {
  echo "FAIL: $1"
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! dpkg-query -W -f='${Status}' man-db 2>/dev/null | grep -q "install ok installed"; then
  apt-get install -y --no-install-recommends man-db </dev/null
fi
apt-get install -y "$deb" </dev/null
dpkg -L chemterm > "$work/files"

# The manual page where man looks for it. Minimal images often tell dpkg to
# leave manual pages out: say so rather than blame the package.
if ! page=$(man -w chemterm 2>&1); then
  excluded=$(grep -rhs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/ || true)
  fail "man -w chemterm: $page${excluded:+ (dpkg is told: $excluded)}"
fi
[ "$page" = /usr/share/man/man1/chemterm.1.gz ] || fail "man -w chemterm finds $page"
MANPAGER=cat MANWIDTH=80 man chemterm 2>/dev/null | grep -q '^NAME$' ||
  fail "man chemterm shows no page"
echo "ok: man -w chemterm: $page"

# An interactive session through a pipe, started from a folder without data.
mkdir "$work/elsewhere"
set +e
output=$(cd "$work/elsewhere" && printf 'xmH2O\nxe' | timeout 10 chemterm)
status=$?
set -e
[ "$status" -eq 0 ] || fail "chemterm from another folder: exit status $status"
case $output in
  *"Mass is 18.015 gm/mol"*) echo "ok: chemterm from another folder answers H2O" ;;
  *) fail "chemterm from another folder: no mass of H2O in the output: $output" ;;
esac

# A command from another folder: the program finds its data in
# /usr/share/chemterm.
answer=$(cd "$work/elsewhere" && timeout 10 chemterm mass H2O </dev/null 2>&1 || true)
[ "$answer" = "$(printf 'H2O\t18.015')" ] || fail "chemterm mass H2O from another folder: $answer"
echo "ok: chemterm mass H2O from another folder"

# The version of the package, as the installed command names it first.
version=$(dpkg-deb -f "$deb" Version)
answer=$(cd "$work/elsewhere" && timeout 10 chemterm --version </dev/null 2>&1 | head -1 || true)
[ "$answer" = "chemterm $version" ] ||
  fail "chemterm --version says '$answer', the package is $version"
echo "ok: chemterm --version: $answer"

# Removed, the package leaves nothing behind: no file of its list, and no
# folder that no other package still uses.
apt-get remove -y chemterm </dev/null
left=0
while IFS= read -r path; do
  [ "$path" = /. ] && continue
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    dpkg-query -S "$path" >/dev/null 2>&1 && continue  # still another package's
    echo "left behind: folder $path"
    left=1
  elif [ -e "$path" ] || [ -L "$path" ]; then
    echo "left behind: $path"
    left=1
  fi
done < "$work/files"
[ "$left" -eq 0 ] || fail "apt-get remove chemterm left files behind"
command -v chemterm >/dev/null 2>&1 && fail "chemterm is still on the PATH after its removal"
echo "ok: apt-get remove chemterm leaves none of its $(wc -l < "$work/files") paths behind"
