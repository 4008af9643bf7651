#!/usr/bin/env bash
# Whole-program benchmark: each figure is a ratio, measured side by side in
# one run.
#
# Throughput: the program against the limit of its job through pipes, a
# program that reads the same input in 64 KiB blocks and writes the same
# output bytes (saved from a real run) in 64 KiB blocks. Medians of
# interleaved rounds, the whole pipeline pinned to one core:
#   - 10^6 molecular mass requests, 16 real formulas cycled;
#   - 10^5 compositions of the same formulas;
#   - 10^5 masses of a formula of 255 characters with 46 nested groups;
#   - 10^5 masses of 255 times C;
#   - `chemterm mass` reading 10^6 formulas from a pipe, one a line, the 16
#     formulas cycled, and 10^6 formulas that are all different (no answer
#     can be taken from the answers kept for requests met again).
# Start-up: the program against a trivial program that prints one line with
# std::puts, built and linked as the program is, both started directly as
# whole processes, in turns, medians of 300 pairs: the interactive program to
# its exit (banner key, then E), `chemterm mass H2O` and `chemterm table`
# (its output not a terminal: the plain picture, as through a pipe).
# The table's explorer in a pseudo-terminal: the bytes written per cursor
# move, from two runs that differ only by the moves, against the bytes of a
# whole painting.
# Growth with the length of a formula: instructions per character (callgrind,
# when valgrind is there) from 64 to 255 characters.
# Memory: the peak resident memory of the compositions and of hostile runs (a
# word of 100 MB through a pipe, a banner of 1 GB on a terminal), of
# `chemterm mass` over 10^6 lines from a pipe and over 10^5 formulas as the
# arguments of one run.
# And `chemterm mass` over 10,000 and 100,000 formulas as arguments.
#
#   bench/whole_program.sh [BUILD_FOLDER]      (default build-bench)
#
# The tools are built beside the program by CMake with CHEMTERM_BENCH=ON.
# Needs /usr/bin/time (Debian package "time"); valgrind for the growth figures.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build-bench}" && pwd)"
binary="$build/chemterm"
data="$build/data"
work="$build/whole-program"

MASS_REQUESTS=1000000
COMPOSITION_REQUESTS=100000
LONG_REQUESTS=100000
THROUGHPUT_ROUNDS=15
STARTUP_PAIRS=300
FEW_ARGUMENTS=10000
MANY_ARGUMENTS=100000
CPU=0  # the core the throughput pipelines share

for tool in chemterm chemterm_limit chemterm_trivial pipeline_timer startup_timer pty_keys \
  formula_cost; do
  [ -x "$build/$tool" ] || { echo "no $build/$tool: build first (make bench)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time missing: apt-get install time" >&2; exit 1; }
mkdir -p "$work"

# ---- Inputs -------------------------------------------------------------------

# Real formulas, cycled: groups, nested groups, hydrates, long organic ones.
formulas="H2O NaCl Al2(SO4)3 C6H12O6 CuSO4.5H2O Ca(OH)2(NO3)2 K3(Fe(CN)6) CH3COOH
H2SO4 Na2CO3 NH4NO3 C2H5OH KMnO4 Fe2O3 Mg(OH)2 CH3(CH2)7CHCH(CH2)7COOH"
nested=$("$build/formula_cost" nested 255 0 | cut -d' ' -f1)
carbon=$("$build/formula_cost" carbon 255 0 | cut -d' ' -f1)

# One request is the menu key, the formula line and the closing key; the
# banner key starts the session and E at the menu ends it.
make_requests() {  # KEY COUNT FORMULAS
  awk -v key="$1" -v count="$2" -v list="$3" 'BEGIN {
    n = split(list, f, /[ \n]+/)
    printf "x"
    for (i = 0; i < count; i++) printf "%s%s\nx", key, f[i % n + 1]
    printf "e"
  }'
}
make_requests m "$MASS_REQUESTS" "$formulas" >"$work/mass.in"
make_requests c "$COMPOSITION_REQUESTS" "$formulas" >"$work/composition.in"
make_requests m "$LONG_REQUESTS" "$nested" >"$work/nested.in"
make_requests m "$LONG_REQUESTS" "$carbon" >"$work/carbon.in"
printf 'xe' >"$work/startup.in"

# Hostile input: a word of 100 MB at the formula prompt, through a pipe; a
# banner of 1 GB (a sparse file) in a copy of the data folder, on a terminal.
HOSTILE_WORD_BYTES=100000000
HOSTILE_BANNER_BYTES=1073741824
{
  printf 'xm'
  head -c "$HOSTILE_WORD_BYTES" /dev/zero | tr '\0' A
  printf '\nxe'
} >"$work/word.in"
rm -rf "$work/huge-banner"
cp -r "$data" "$work/huge-banner"
rm "$work/huge-banner/head"
truncate -s "$HOSTILE_BANNER_BYTES" "$work/huge-banner/head"

# The formulas of the requests above, cycled, one per line, for xargs.
make_formula_list() {  # COUNT
  awk -v count="$1" -v list="$formulas" 'BEGIN {
    n = split(list, f, /[ \n]+/)
    for (i = 0; i < count; i++) print f[i % n + 1]
  }'
}
make_formula_list "$FEW_ARGUMENTS" >"$work/few.args"
make_formula_list "$MANY_ARGUMENTS" >"$work/many.args"

# The formulas of the requests, one a line, for `chemterm mass` reading a
# pipe; and as many that are all different.
make_formula_list "$MASS_REQUESTS" >"$work/lines.in"
awk -v count="$MASS_REQUESTS" 'BEGIN { for (i = 1; i <= count; i++) printf "C%dH%d\n", i, 2 * i + 2 }' \
  >"$work/distinct.in"

# ---- Saved outputs --------------------------------------------------------------

# The limit writes what a real run wrote. Every request must have been
# answered with a result, not the error screen.
save_output() {  # NAME TEXT EXPECTED
  (cd "$data" && "$binary" <"$work/$1.in" >"$work/$1.out")
  local got
  got=$(grep -o "$2" "$work/$1.out" | wc -l)
  [ "$got" -eq "$3" ] || { echo "$1: expected $3 answers \"$2\", got $got" >&2; exit 1; }
}
save_output mass "Mass is" "$MASS_REQUESTS"
save_output composition "PERCENTAGE" "$COMPOSITION_REQUESTS"
save_output nested "Mass is" "$LONG_REQUESTS"
save_output carbon "Mass is" "$LONG_REQUESTS"
save_command_output() {  # NAME EXPECTED_LINES
  (cd "$data" && "$binary" mass <"$work/$1.in" >"$work/$1.out")
  local got
  got=$(wc -l <"$work/$1.out")
  [ "$got" -eq "$2" ] || { echo "$1: expected $2 answers, got $got" >&2; exit 1; }
}
save_command_output lines "$MASS_REQUESTS"
save_command_output distinct "$MASS_REQUESTS"

# ---- Measuring ------------------------------------------------------------------

# PROGRAM_S LIMIT_S RATIO PEAK_KIB of the program against the limit on a job.
against_limit() {  # NAME [ARGUMENT...]
  local name=$1
  shift
  "$build/pipeline_timer" --cpu "$CPU" "$THROUGHPUT_ROUNDS" "$work/$name.in" "$data" \
    -- "$binary" "$@" -- "$build/chemterm_limit" "$work/$name.out"
}
read -r mass_s mass_limit_s mass_ratio mass_kib < <(against_limit mass)
read -r comp_s comp_limit_s comp_ratio comp_kib < <(against_limit composition)
read -r nested_s nested_limit_s nested_ratio nested_kib < <(against_limit nested)
read -r carbon_s carbon_limit_s carbon_ratio carbon_kib < <(against_limit carbon)
read -r lines_s lines_limit_s lines_ratio lines_kib < <(against_limit lines mass)
read -r distinct_s distinct_limit_s distinct_ratio distinct_kib < <(against_limit distinct mass)

read -r start_us trivial_us start_ratio < <(cd "$data" && "$build/startup_timer" \
  "$STARTUP_PAIRS" "$work/startup.in" "$binary" "$build/chemterm_trivial")
read -r one_shot_us puts_us one_shot_ratio < <(cd "$data" && "$build/startup_timer" \
  "$STARTUP_PAIRS" /dev/null "$binary" "$build/chemterm_trivial" mass H2O)
read -r table_us table_puts_us table_ratio < <(cd "$data" && "$build/startup_timer" \
  "$STARTUP_PAIRS" /dev/null "$binary" "$build/chemterm_trivial" table)

# The explorer from H: down to K, across period 4 and back, up to H again;
# every key moves the cursor. Then q, as the run without moves presses alone.
down=$'\e[B' right=$'\e[C' left=$'\e[D' up=$'\e[A'
moves="" move_count=0
for key in $down $down $down; do moves+=$key; move_count=$((move_count + 1)); done
for _ in $(seq 17); do moves+=$right; move_count=$((move_count + 1)); done
for _ in $(seq 17); do moves+=$left; move_count=$((move_count + 1)); done
for key in $up $up $up; do moves+=$key; move_count=$((move_count + 1)); done
explore_bytes() {  # KEYS
  (cd "$data" && "$build/pty_keys" --count "$1" "$binary" table --explore)
}
painting_bytes=$(explore_bytes q)
moved_bytes=$(explore_bytes "${moves}q")
per_move=$(awk -v a="$painting_bytes" -v b="$moved_bytes" -v n="$move_count" \
  'BEGIN { printf "%.0f", (b - a) / n }')
move_share=$(awk -v m="$per_move" -v p="$painting_bytes" 'BEGIN { printf "%.3f", m / p }')

# Instructions per character of one formula analysed and weighed: the
# difference between 2000 and 1000 repetitions, over 1000 and the length.
instructions() {  # FAMILY LENGTH REPETITIONS
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/formula_cost" "$@" 2>&1 \
    >/dev/null | awk '/Collected/ { print $NF }'
}
per_character() {  # FAMILY LENGTH
  local once twice
  once=$(instructions "$1" "$2" 1000)
  twice=$(instructions "$1" "$2" 2000)
  awk -v a="$once" -v b="$twice" -v n="$2" 'BEGIN { printf "%.1f", (b - a) / 1000 / n }'
}
growth_lengths=(64 128 192 255)
declare -A per_char
if command -v valgrind >/dev/null; then
  for family in nested carbon; do
    for length in "${growth_lengths[@]}"; do
      per_char[$family.$length]=$(per_character "$family" "$length")
    done
  done
fi

# Peak memory of hostile runs: the word through pipes on both sides, the
# banner on a terminal with the keys pressed as a user would.
peak_of() {  # FOLDER INPUT
  cat "$2" | (cd "$1" && /usr/bin/time -f '%M' -o "$work/time.txt" "$binary") | cat >/dev/null
  cat "$work/time.txt"
}
word_kib=$(peak_of "$data" "$work/word.in")
(cd "$work/huge-banner" && "$build/pty_keys" xe /usr/bin/time -f '%M' -o "$work/time.txt" \
  "$binary")
banner_kib=$(cat "$work/time.txt")
start_kib=$(peak_of "$data" "$work/startup.in")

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
# The peak memory of one run with all 10^5 formulas as its arguments.
answered=$(cd "$data" && xargs -s 1900000 /usr/bin/time -f '%M' -o "$work/time.txt" \
  "$binary" mass <"$work/many.args" | wc -l)
[ "$answered" -eq "$MANY_ARGUMENTS" ] || { echo "arguments: $answered answered" >&2; exit 1; }
[ "$(xargs -s 1900000 echo <"$work/many.args" | wc -l)" -eq 1 ] ||
  { echo "arguments: the formulas do not fit one run" >&2; exit 1; }
arguments_kib=$(cat "$work/time.txt")
read -r many_us many_runs < <(time_arguments "$work/many.args" "$MANY_ARGUMENTS")
growth=$(awk -v a="$few_us" -v b="$many_us" 'BEGIN { printf "%.2f", b / a }')

# ---- Report ------------------------------------------------------------------------

verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "MISSED" }'; }
each_us() { awk -v s="$1" -v n="$2" 'BEGIN { printf "%.2f us each", s * 1e6 / n }'; }
seconds() { awk -v s="$1" 'BEGIN { printf "%.3f s", s }'; }
milliseconds() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1e3 }'; }
row() { printf '%-46s %16s %16s %7s %8s  %s\n' "$@"; }

echo
echo "Whole program: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
echo "Throughput: medians of $THROUGHPUT_ROUNDS interleaved rounds, pipeline pinned to core $CPU;" \
  "start-up: medians of $STARTUP_PAIRS pairs"
echo
row "job" "chemterm" "reference" "ratio" "target" ""
row "10^6 molecular mass requests, 16 formulas" "$(seconds "$mass_s")" \
  "$(seconds "$mass_limit_s")" "$mass_ratio" "<= 1.5" "$(verdict "$mass_ratio" 1.5)"
row "10^5 compositions, same formulas" "$(seconds "$comp_s")" "$(seconds "$comp_limit_s")" \
  "$comp_ratio" "<= 2" "$(verdict "$comp_ratio" 2)"
row "10^5 masses, 255 characters, 46 nested groups" \
  "$(each_us "$nested_s" "$LONG_REQUESTS")" "$(each_us "$nested_limit_s" "$LONG_REQUESTS")" \
  "$nested_ratio" "<= 6" "$(verdict "$nested_ratio" 6)"
row "10^5 masses, 255 x C" "$(each_us "$carbon_s" "$LONG_REQUESTS")" \
  "$(each_us "$carbon_limit_s" "$LONG_REQUESTS")" "$carbon_ratio" "<= 6" \
  "$(verdict "$carbon_ratio" 6)"
row "10^6 formulas from a pipe: chemterm mass" "$(milliseconds "$lines_s")" \
  "$(milliseconds "$lines_limit_s")" "$lines_ratio" "<= 2" "$(verdict "$lines_ratio" 2)"
row "10^6 formulas, all different, from a pipe" "$(milliseconds "$distinct_s")" \
  "$(milliseconds "$distinct_limit_s")" "$distinct_ratio" "" ""
row "start-up to exit (banner key, E)" "${start_us} us" "${trivial_us} us" "$start_ratio" \
  "<= 1.1" "$(verdict "$start_ratio" 1.1)"
row "chemterm mass H2O" "${one_shot_us} us" "${puts_us} us" "$one_shot_ratio" "<= 1.1" \
  "$(verdict "$one_shot_ratio" 1.1)"
row "chemterm table, output not a terminal" "${table_us} us" "${table_puts_us} us" \
  "$table_ratio" "<= 1.2" "$(verdict "$table_ratio" 1.2)"
echo "(reference: the limit program for the throughput jobs, the trivial program for start-up)"

echo
if command -v valgrind >/dev/null; then
  echo "Instructions per character, one formula analysed and weighed (callgrind):"
  printf '%-32s' "length"
  for length in "${growth_lengths[@]}"; do printf '%8s' "$length"; done
  printf '%12s %8s\n' "255 / 64" "target"
  for family in nested carbon; do
    printf '%-32s' "$family"
    for length in "${growth_lengths[@]}"; do printf '%8s' "${per_char[$family.$length]}"; done
    flat=$(awk -v a="${per_char[$family.64]}" -v b="${per_char[$family.255]}" \
      'BEGIN { printf "%.2f", b / a }')
    printf '%12s %8s  %s\n' "$flat" "<= 1.25" "$(verdict "$flat" 1.25)"
  done
else
  echo "Instructions per character: skipped (no valgrind)"
fi

echo
printf '%-46s %12s  %-12s %s\n' "peak resident memory" "KiB" "target" ""
for figure in "10^5 compositions:$comp_kib" "10^6 mass requests:$mass_kib" \
  "a word of 100 MB through a pipe:$word_kib" "a banner of 1 GB on a terminal:$banner_kib" \
  "start and exit:$start_kib" "10^6 formulas from a pipe, chemterm mass:$lines_kib" \
  "10^5 formulas as the arguments of one run:$arguments_kib"; do
  printf '%-46s %12s  %-12s %s\n' "${figure%%:*}" "${figure##*:}" "< 8192" \
    "$(verdict "${figure##*:}" 8191)"
done

echo
printf '%-46s %12s  %s\n' "table explorer, 80 x 25 pseudo-terminal" "bytes" "against a whole painting"
printf '%-46s %12s\n' "a whole painting, and the end" "$painting_bytes"
printf '%-46s %12s  %s\n' "per cursor move, mean of $move_count" "$per_move" "$move_share"

echo
printf '%-46s %12s  %s\n' "chemterm mass, arguments through xargs" "us each" "runs"
printf '%-46s %12s  %s\n' "10,000 formulas" "$few_us" "$few_runs"
printf '%-46s %12s  %s\n' "100,000 formulas" "$many_us" "$many_runs"
printf '%-46s %12s  %-12s %s\n' "per formula, 100,000 against 10,000" "$growth" "<= 1.5" \
  "$(verdict "$growth" 1.5)"
