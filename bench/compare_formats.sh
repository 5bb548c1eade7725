#!/usr/bin/env bash
# Compares the sizes of one project's animation in every format Morlo writes: the GIF (exact and smaller
# file), the animated WebP (lossless, and lossy at quality 75 and 90) and the APNG, each as a share of the
# smaller GIF. Prints one Markdown table row per project.
#
# Usage: bench/compare_formats.sh MORLO PROJECT.mrp...
#   MORLO is a build of the program (build/morlo after ./run --version). morlo-bench's generated project
#   is written by `build/morlo-bench --only gif_build --out DIR` as DIR/generated_800x600x60.mrp.
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 MORLO PROJECT.mrp..." >&2
    exit 2
fi
morlo="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# Bytes of the file that `morlo ARGS... OUT PROJECT` writes; "failed" when it fails.
size_of() {
    local out="$work/out" project="${*: -1}"
    local args=("${@:1:$#-1}")
    rm -f "$out"
    if "$morlo" "${args[@]}" "$out" "$project" >/dev/null 2>"$work/err"; then
        stat -c %s "$out"
    else
        echo failed
    fi
}

share() { # bytes reference
    if [[ "$1" == failed || "$2" == failed ]]; then
        echo "$1"
    else
        awk -v a="$1" -v b="$2" 'BEGIN { printf "%d (%.0f %%)", a, 100 * a / b }'
    fi
}

printf '| %-26s | %9s | %9s | %17s | %17s | %17s | %17s |\n' project "GIF exact" "GIF small" \
    "WebP lossless" "WebP q90" "WebP q75" "APNG"
printf '|%s|%s|%s|%s|%s|%s|%s|\n' "----------------------------" "-----------" "-----------" \
    "-------------------" "-------------------" "-------------------" "-------------------"
for project in "$@"; do
    exact=$(size_of --export-gif --exact "$project")
    small=$(size_of --export-gif --optimize "$project")
    lossless=$(size_of --export-webp "$project")
    q90=$(size_of --export-webp --quality 90 "$project")
    q75=$(size_of --export-webp --quality 75 "$project")
    apng=$(size_of --export-apng "$project")
    printf '| %-26s | %9s | %9s | %17s | %17s | %17s | %17s |\n' "$(basename "$project" .mrp)" "$exact" \
        "$small" "$(share "$lossless" "$small")" "$(share "$q90" "$small")" "$(share "$q75" "$small")" \
        "$(share "$apng" "$small")"
done
