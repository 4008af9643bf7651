#!/usr/bin/env bash
# Whole-program benchmark: pipes 100,000 molecular mass requests and 100,000
# composition requests through the real binary, measures its start (banner
# key, then E) against a trivial C++ program that prints one line, measures
# a one-shot `chemterm mass H2O` against a trivial program that prints one
# line with std::puts, built and linked as the program is, times `chemterm
# mass` over 10,000 and 100,000 formulas as arguments, measures its peak
# memory on hostile input (a word of 100 MB through a pipe, a banner of 1 GB
# on a terminal), and prints a table of the figures with their targets.
#
#   bench/whole_program.sh [BUILD_FOLDER]      (default build-bench)
#
# Needs /usr/bin/time (Debian package "time") and a C++ compiler.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build-bench}" && pwd)"
binary="$build/chemterm"
data="$build/data"
work="$build/whole-program"
cxx="${CXX:-c++}"

MASS_REQUESTS=100000
COMPOSITION_REQUESTS=100000
THROUGHPUT_RUNS=5   # median of these
STARTUP_RUNS=200    # each program, taken in turn
ONE_SHOT_RUNS=400   # chemterm mass H2O and the trivial puts program, in turn
FEW_ARGUMENTS=10000
MANY_ARGUMENTS=100000

[ -x "$binary" ] || { echo "no $binary: build first (make bench)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time missing: apt-get install time" >&2; exit 1; }
mkdir -p "$work"

# ---- Inputs -------------------------------------------------------------------

# Real formulas, cycled: groups, nested groups, hydrates, long organic ones.
formulas="H2O NaCl Al2(SO4)3 C6H12O6 CuSO4.5H2O Ca(OH)2(NO3)2 K3(Fe(CN)6) CH3COOH
H2SO4 Na2CO3 NH4NO3 C2H5OH KMnO4 Fe2O3 Mg(OH)2 CH3(CH2)7CHCH(CH2)7COOH"

# One request is the menu key, the formula line and the closing key; the
# banner key starts the session and E at the menu ends it.
make_requests() {  # KEY COUNT
  awk -v key="$1" -v count="$2" -v list="$formulas" 'BEGIN {
    n = split(list, f, /[ \n]+/)
    printf "x"
    for (i = 0; i < count; i++) printf "%s%s\nx", key, f[i % n + 1]
    printf "e"
  }'
}
make_requests m "$MASS_REQUESTS" >"$work/mass.in"
make_requests c "$COMPOSITION_REQUESTS" >"$work/composition.in"
printf 'xe' >"$work/startup.in"

# Hostile input: a word of 100 MB at the formula prompt, through a pipe; a
# banner of 1 GB (a sparse file) in a copy of the data folder, on a terminal.
HOSTILE_WORD_BYTES=100000000
HOSTILE_BANNER_BYTES=1073741824
hostile_word() {  # BYTES
  printf 'xm'
  head -c "$1" /dev/zero | tr '\0' A
  printf '\nxe'
}
hostile_word "$HOSTILE_WORD_BYTES" >"$work/word.in"
hostile_word $((HOSTILE_WORD_BYTES / 10)) >"$work/word-tenth.in"
rm -rf "$work/huge-banner"
cp -r "$data" "$work/huge-banner"
rm "$work/huge-banner/head"
truncate -s "$HOSTILE_BANNER_BYTES" "$work/huge-banner/head"

cat >"$work/trivial.cc" <<'EOF'
#include <iostream>
int main() { std::cout << "Molecular mass calculator\n"; }
EOF
"$cxx" -std=c++20 -O2 -o "$work/trivial" "$work/trivial.cc"

# Built and linked as the program is: the C library shared, the C++ runtime
# linked in, unused sections left out.
cat >"$work/trivial_puts.cc" <<'EOF'
#include <cstdio>
int main() { std::puts("H2O\t18.015"); }
EOF
"$cxx" -std=c++20 -O2 -ffunction-sections -fdata-sections -static-libstdc++ -static-libgcc \
  -Wl,--gc-sections -o "$work/trivial_puts" "$work/trivial_puts.cc"

# The formulas of the requests above, cycled, one per line, for xargs.
make_formula_list() {  # COUNT
  awk -v count="$1" -v list="$formulas" 'BEGIN {
    n = split(list, f, /[ \n]+/)
    for (i = 0; i < count; i++) print f[i % n + 1]
  }'
}
make_formula_list "$FEW_ARGUMENTS" >"$work/few.args"
make_formula_list "$MANY_ARGUMENTS" >"$work/many.args"
"$cxx" -std=c++20 -O2 -o "$work/startup_timer" bench/startup_timer.cc
"$cxx" -std=c++20 -O2 -o "$work/pty_keys" bench/pty_keys.cc -lutil

# ---- Measuring ------------------------------------------------------------------

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Peak resident set size in KiB of the program in the last /usr/bin/time report.
peak_kib() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$1"; }

# Runs the program over INPUT through pipes on both sides, THROUGHPUT_RUNS
# times; prints the median wall time in seconds and the largest peak RSS.
run_through_pipes() {  # INPUT
  local times=() peak=0 start end kib
  for ((r = 0; r < THROUGHPUT_RUNS; r++)); do
    start=$(date +%s%N)
    cat "$1" | (cd "$data" && /usr/bin/time -v -o "$work/time.txt" "$binary") | cat >/dev/null
    end=$(date +%s%N)
    times+=("$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }')")
    kib=$(peak_kib "$work/time.txt")
    ((kib > peak)) && peak=$kib
  done
  echo "$(printf '%s\n' "${times[@]}" | median) $peak"
}

# Every request must have been answered with a result, not the error screen.
check_answers() {  # INPUT TEXT EXPECTED
  local got
  got=$( (cd "$data" && "$binary" <"$1") | grep -o "$2" | wc -l)
  [ "$got" -eq "$3" ] || { echo "expected $3 answers \"$2\", got $got" >&2; exit 1; }
}
check_answers "$work/mass.in" "Mass is" "$MASS_REQUESTS"
check_answers "$work/composition.in" "PERCENTAGE" "$COMPOSITION_REQUESTS"

read -r mass_s mass_kib < <(run_through_pipes "$work/mass.in")
read -r comp_s comp_kib < <(run_through_pipes "$work/composition.in")
read -r start_us trivial_us ratio < <(cd "$data" && "$work/startup_timer" "$STARTUP_RUNS" \
  "$work/startup.in" "$binary" "$work/trivial")
read -r one_shot_us puts_us one_shot_ratio < <(cd "$data" && "$work/startup_timer" \
  "$ONE_SHOT_RUNS" /dev/null "$binary" "$work/trivial_puts" mass H2O)

# `chemterm mass` over many formulas as arguments: xargs packs as many into
# one run as the system takes. Every formula must be answered; the time per
# formula must not grow with their number.
time_arguments() {  # LIST COUNT
  local start end got runs
  start=$(date +%s%N)
  got=$(cd "$data" && xargs -s 1900000 "$binary" mass <"$1" | wc -l)
  end=$(date +%s%N)
  [ "$got" -eq "$2" ] || { echo "expected $2 answers, got $got" >&2; exit 1; }
  runs=$(xargs -s 1900000 echo <"$1" | wc -l)
  awk -v ns=$((end - start)) -v n="$2" -v runs="$runs" 'BEGIN { printf "%.3f %d\n", ns / 1e3 / n, runs }'
}
read -r few_us few_runs < <(time_arguments "$work/few.args" "$FEW_ARGUMENTS")
read -r many_us many_runs < <(time_arguments "$work/many.args" "$MANY_ARGUMENTS")
growth=$(awk -v a="$few_us" -v b="$many_us" 'BEGIN { printf "%.2f", b / a }')

(cd "$data" && /usr/bin/time -v -o "$work/time.txt" "$binary" <"$work/startup.in" >/dev/null)
start_kib=$(peak_kib "$work/time.txt")
/usr/bin/time -v -o "$work/time.txt" "$work/trivial" >/dev/null
trivial_kib=$(peak_kib "$work/time.txt")

# The same pipes for a word of a tenth the size: time grows in step with the
# input when the ratio stays near 10.
read -r word_s word_kib < <(run_through_pipes "$work/word.in")
read -r word_tenth_s word_tenth_kib < <(run_through_pipes "$work/word-tenth.in")
word_ratio=$(awk -v a="$word_s" -v b="$word_tenth_s" 'BEGIN { printf "%.1f", a / b }')
# The banner on a terminal, the banner key and E pressed as a user would.
start=$(date +%s%N)
(cd "$work/huge-banner" && "$work/pty_keys" xe /usr/bin/time -v -o "$work/time.txt" "$binary")
end=$(date +%s%N)
banner_kib=$(peak_kib "$work/time.txt")
banner_s=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.1f", ns / 1e9 }')

# ---- Report ------------------------------------------------------------------------

rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", n / s }'; }
verdict() { awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN {
  ok = (op == ">=") ? v >= t : v <= t; print ok ? "met" : "MISSED" }'; }
mass_rate=$(rate "$MASS_REQUESTS" "$mass_s")
comp_rate=$(rate "$COMPOSITION_REQUESTS" "$comp_s")

echo
echo "Whole program, $(nproc) cores; medians of $THROUGHPUT_RUNS runs, start-up of $STARTUP_RUNS"
printf '%-38s %14s  %-14s %s\n' "measure" "figure" "target" ""
printf '%-38s %14s  %-14s %s\n' "molecular mass requests per second" "$mass_rate" ">= 200000" \
  "$(verdict "$mass_rate" ">=" 200000)"
printf '%-38s %14s\n' "  (100,000 requests, wall seconds)" "$mass_s"
printf '%-38s %14s\n' "composition requests per second" "$comp_rate"
printf '%-38s %14s\n' "  (100,000 requests, wall seconds)" "$comp_s"
printf '%-38s %10s KiB  %-14s %s\n' "peak RSS, molecular mass run" "$mass_kib" "< 4096 KiB" \
  "$(verdict "$mass_kib" "<=" 4095)"
printf '%-38s %10s KiB  %-14s %s\n' "peak RSS, composition run" "$comp_kib" "< 4096 KiB" \
  "$(verdict "$comp_kib" "<=" 4095)"
printf '%-38s %10s KiB  %-14s %s\n' "peak RSS, a word of 100 MB (pipe)" "$word_kib" \
  "< 8192 KiB" "$(verdict "$word_kib" "<=" 8191)"
printf '%-38s %10s KiB\n' "peak RSS, a word of 10 MB" "$word_tenth_kib"
printf '%-38s %14s  %-14s %s\n' "time, 100 MB word against 10 MB" "$word_ratio" "<= 15" \
  "$(verdict "$word_ratio" "<=" 15)"
printf '%-38s %14s\n' "  (100 MB word, wall seconds)" "$word_s"
printf '%-38s %10s KiB  %-14s %s\n' "peak RSS, a banner of 1 GB (terminal)" "$banner_kib" \
  "< 8192 KiB" "$(verdict "$banner_kib" "<=" 8191)"
printf '%-38s %14s\n' "  (1 GB banner, wall seconds)" "$banner_s"
printf '%-38s %10s KiB\n' "peak RSS, start and exit" "$start_kib"
printf '%-38s %10s KiB\n' "peak RSS, trivial program" "$trivial_kib"
printf '%-38s %11s us\n' "start-up (banner key, E), median" "$start_us"
printf '%-38s %11s us\n' "trivial program, median" "$trivial_us"
printf '%-38s %14s  %-14s %s\n' "start-up ratio" "$ratio" "<= 1.5" "$(verdict "$ratio" "<=" 1.5)"
printf '%-38s %11s us\n' "chemterm mass H2O, median" "$one_shot_us"
printf '%-38s %11s us\n' "trivial puts program, median" "$puts_us"
printf '%-38s %14s  %-14s %s\n' "one-shot ratio" "$one_shot_ratio" "<= 1.3" \
  "$(verdict "$one_shot_ratio" "<=" 1.3)"
printf '%-38s %11s us  (%s runs)\n' "mass, 10,000 arguments, per formula" "$few_us" "$few_runs"
printf '%-38s %11s us  (%s runs)\n' "mass, 100,000 arguments, per formula" "$many_us" "$many_runs"
printf '%-38s %14s  %-14s %s\n' "per-formula time, 100,000 / 10,000" "$growth" "<= 1.5" \
  "$(verdict "$growth" "<=" 1.5)"
