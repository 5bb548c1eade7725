#!/usr/bin/env bash
# Times the whole process of `morlo --export-gif` on projects: each run starts the program afresh, as a
# user's command does. Prints the fastest and the median wall time of the runs per project. Give two
# programs to compare builds: their runs alternate, so that a busy moment of the machine hits both alike.
#
# Usage: bench/time_export.sh RUNS MORLO [OTHER_MORLO] -- PROJECT.mrp...
#   MORLO is a Release build of the program (build/morlo after ./run --version).
set -euo pipefail

if [[ $# -lt 4 ]]; then
    echo "usage: $0 RUNS MORLO [OTHER_MORLO] -- PROJECT.mrp..." >&2
    exit 2
fi
runs="$1"
shift
programs=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
    programs+=("$1")
    shift
done
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# Microseconds since the epoch, from bash itself (no process is started to read the clock).
now() { echo "${EPOCHREALTIME/[.,]/}"; }

for project in "$@"; do
    declare -A times=()
    for ((run = 0; run < runs; run++)); do
        for index in "${!programs[@]}"; do
            start="$(now)"
            "${programs[$index]}" --export-gif "$work/out.gif" "$project" >/dev/null 2>&1
            end="$(now)"
            times[$index]+="$((end - start)) "
        done
    done
    for index in "${!programs[@]}"; do
        # shellcheck disable=SC2086
        sorted="$(printf '%s\n' ${times[$index]} | sort -n)"
        fastest="$(head -n1 <<<"$sorted")"
        median="$(sed -n "$(((runs + 1) / 2))p" <<<"$sorted")"
        printf '%s  %s: fastest %d.%03d ms, median %d.%03d ms\n' "$(basename "$project")" \
            "${programs[$index]}" $((fastest / 1000)) $((fastest % 1000)) $((median / 1000)) $((median % 1000))
    done
    unset times
done
