#!/usr/bin/env bash
# Times the whole process of `morlo --export-gif` on a project against ImageMagick's `convert` making a GIF
# of the same frames (the BMP files that `morlo --export-bmp` writes, with the project's delays and loop),
# runs alternating so that a busy moment of the machine hits both alike. Prints the fastest and the median
# wall time and the median CPU time (user + system) of each, and the size of each GIF.
#
# Usage: bench/time_vs_convert.sh RUNS MORLO PROJECT.mrp
#   MORLO is a Release build of the program (build/morlo after ./run --version).
set -euo pipefail

if [[ $# -ne 3 ]]; then
    echo "usage: $0 RUNS MORLO PROJECT.mrp" >&2
    exit 2
fi
runs="$1"
morlo="$2"
project="$3"
command -v convert >/dev/null || { echo "$0: ImageMagick's convert is not installed" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

mkdir "$work/frames"
"$morlo" --export-bmp "$work/frames" "$project" >/dev/null
mapfile -t frames < <(cd "$work/frames" && ls -1 *.bmp | sort -t- -k2 -V | sed "s|^|$work/frames/|")
mapfile -t delays < <("$morlo" --info "$project" | sed -n 's/^Frame [0-9]*: delay \([0-9]*\) ms.*/\1/p' |
    awk '{ printf "%d\n", ($1 + 5) / 10 }')
loop=$(grep -q 'Loop=1' "$project" && echo 0 || echo 1)
convert_args=(-loop "$loop")
for i in "${!frames[@]}"; do
    convert_args+=(-delay "${delays[$i]:-10}" "${frames[$i]}")
done

# One run: wall and CPU milliseconds.
timed() {
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >/dev/null 2>&1
    awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' "$work/time"
}

declare -A wall=() cpu=()
names=(morlo convert)
for ((run = 0; run < runs; run++)); do
    read -r w c < <(timed "$morlo" --export-gif "$work/morlo.gif" "$project")
    wall[morlo]+="$w " cpu[morlo]+="$c "
    read -r w c < <(timed convert "${convert_args[@]}" "$work/convert.gif")
    wall[convert]+="$w " cpu[convert]+="$c "
done
median() { printf '%s\n' $1 | sort -n | sed -n "$(((runs + 1) / 2))p"; }
fastest() { printf '%s\n' $1 | sort -n | head -n1; }
echo "$(basename "$project"): ${#frames[@]} frames, $runs runs each, alternating"
for name in "${names[@]}"; do
    printf '  %-8s wall fastest %4d ms, median %4d ms; CPU median %4d ms; %d bytes\n' "$name" \
        "$(fastest "${wall[$name]}")" "$(median "${wall[$name]}")" "$(median "${cpu[$name]}")" \
        "$(stat -c %s "$work/$name.gif")"
done
