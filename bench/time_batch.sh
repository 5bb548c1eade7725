#!/usr/bin/env bash
# Times a batch build against one process per project: COUNT projects (copies of the given projects, taken
# in turn) built as GIFs by one `morlo --export-gif --output-dir` call, and by COUNT calls of
# `morlo --export-gif OUT PROJECT`. The two ways alternate RUNS times, so that a busy moment of the machine
# hits both alike; prints the fastest and the median wall time of each, and what one process saves per
# project. Both ways must write the same GIFs, which the script checks.
#
# Usage: bench/time_batch.sh RUNS COUNT MORLO PROJECT.mrp...
#   MORLO is a Release build of the program (build/morlo after ./run --version).
set -euo pipefail

if [[ $# -lt 4 ]]; then
    echo "usage: $0 RUNS COUNT MORLO PROJECT.mrp..." >&2
    exit 2
fi
runs="$1"
count="$2"
morlo="$3"
shift 3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

mkdir -p "$work/projects" "$work/batch" "$work/single"
projects=("$@")
batch=()
for ((i = 0; i < count; i++)); do
    source="${projects[$((i % ${#projects[@]}))]}"
    copy="$work/projects/$(printf '%02d' "$i")-$(basename "$source")"
    cp "$source" "$copy"
    batch+=("$copy")
done

# Microseconds since the epoch, from bash itself (no process is started to read the clock).
now() { echo "${EPOCHREALTIME/[.,]/}"; }

one_call=""
many_calls=""
for ((run = 0; run < runs; run++)); do
    start="$(now)"
    "$morlo" --export-gif --output-dir "$work/batch" "${batch[@]}"
    end="$(now)"
    one_call+="$((end - start)) "
    start="$(now)"
    for project in "${batch[@]}"; do
        name="$(basename "$project" .mrp)"
        "$morlo" --export-gif "$work/single/$name.gif" "$project"
    done
    end="$(now)"
    many_calls+="$((end - start)) "
done

for project in "${batch[@]}"; do
    name="$(basename "$project" .mrp)"
    cmp -s "$work/batch/$name.gif" "$work/single/$name.gif" || {
        echo "$name.gif differs between the batch and the single call" >&2
        exit 1
    }
done

report() {
    # shellcheck disable=SC2086
    sorted="$(printf '%s\n' $2 | sort -n)"
    fastest="$(head -n1 <<<"$sorted")"
    median="$(sed -n "$(((runs + 1) / 2))p" <<<"$sorted")"
    printf '%s: fastest %d.%03d ms, median %d.%03d ms\n' "$1" $((fastest / 1000)) $((fastest % 1000)) \
        $((median / 1000)) $((median % 1000))
    last_median="$median"
}
report "$count projects, one call" "$one_call"
batch_median="$last_median"
report "$count projects, $count calls" "$many_calls"
single_median="$last_median"
saved=$(((single_median - batch_median) / count))
printf 'one process saves %d.%03d ms per project (median)\n' $((saved / 1000)) $((saved % 1000))
