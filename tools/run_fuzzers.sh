#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for the given number of seconds
# (default 60). The inputs kept under tests/fuzz/regressions/<name>/ run first,
# so an old fault cannot come back unseen; a new crash input is kept there too,
# so that it can become a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
seconds="${1:-60}"
build="$root/build-fuzz"

# The loader's input is its nine files in one: symbol, mass, name, density,
# melt, boil, group, period and head, each ended by a lone backslash, with a
# backslash inside a file doubled (see tests/fuzz/loader_fuzz.cc). The shipped
# data make the first input, so that mutations start from well-formed files.
write_loader_seed() {
  local file
  for file in symbol mass name density melt boil group period; do
    sed 's/\\/\\\\/g' "data/$file"
    printf '\\'
  done
  sed 's/\\/\\\\/g' data/head
}

# A session's input is what the user types at the menu: one visit to every
# screen, so that mutations start from keys and formulas that reach them all.
write_session_seed() {
  printf 'MAl2(SO4)3\nkCCuSO4.5H2O\nkLkPNaCl\nkHAkHFkHOkx'
}

# Formulas as students type and paste them, so that mutations start from
# texts the reading rule accepts: subscripts, hydrate dots, every kind of
# group, charges and state symbols.
write_formula_seeds() {  # FOLDER
  local i=0 formula
  for formula in 'H₂O' 'C₆H₁₂O₆' 'CuSO₄·5H₂O' 'CuSO4•5H2O' 'Na2CO3∙10H2O' 'CoCl2⋅6H2O.2NH3' \
      'Ca{OH}2' 'K4[Fe(CN)6]' '((CH3)3C)2O' 'X.3(OH)2' 'CH3(CH2)7CHCH(CH2)7COOH' 'Uuo2H10' \
      'Fe^3+(aq)' 'SO₄²⁻' 'NO3-' 'SO4-2(s)' '[Fe(CN)6]^4-' 'NaCl(S)'; do
    i=$((i + 1))
    printf '%s' "$formula" >"$1/formula-$i"
  done
}

make fuzz
status=0
for fuzzer in "$build"/*_fuzz; do
  # Only the programs: the corpus folders beside them match the pattern too.
  [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
  name="$(basename "$fuzzer")"
  # Absolute paths: a target may change its working directory (the session
  # target runs in data/), and libFuzzer writes new inputs as it goes.
  corpus="$build/corpus-$name"
  regressions="$root/tests/fuzz/regressions/$name"
  mkdir -p "$corpus" "$regressions"
  case "$name" in
    loader_fuzz) write_loader_seed >"$corpus/shipped-data" ;;
    session_fuzz) write_session_seed >"$corpus/every-screen" ;;
    formula_fuzz) write_formula_seeds "$corpus" ;;
  esac
  echo "== $name for ${seconds}s"
  # The second folder is only read: new corpus inputs go to the first.
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$regressions/" -print_final_stats=0 "$corpus" "$regressions" \
      >"$build/$name.log" 2>&1; then
    echo "$name failed; its crash input is in $regressions:"
    tail -n 40 "$build/$name.log"
    status=1
  fi
done
exit "$status"
