#!/usr/bin/env bash
# Compares Morlo's exact and smaller GIFs of a project with what ImageMagick and FFmpeg make of the same
# composed frames: bytes, PSNR against the composed frames (as Qt's reader shows each GIF), and the time
# of the whole process. Also reports how much gifsicle -O3 still saves on the smaller GIF. Peers that are
# not installed are skipped.
#
# Usage: bench/compare_peers.sh BUILD_DIR PROJECT.mrp...
#   BUILD_DIR holds morlo and morlo-bench (a Release build: cmake -B build-rel -DCMAKE_BUILD_TYPE=Release).
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 BUILD_DIR PROJECT.mrp..." >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
shift
morlo="$build/morlo"
bench="$build/morlo-bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

have() { command -v "$1" >/dev/null 2>&1; }

# Runs a command, prints its wall-clock seconds.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

row() { # name gif seconds
    local measured
    if [[ ! -s "$2" ]]; then
        printf '| %-44s | %10s | %9s | %8s |\n' "$1" "failed" "" ""
        return
    fi
    measured=$("$bench" --psnr "$2" "$project")
    printf '| %-44s | %10s | %6s dB | %6.3f s |\n' "$1" "${measured% *}" "${measured#* }" "$3"
}

for project in "$@"; do
    name="$(basename "$project" .mrp)"
    dir="$work/$name"
    mkdir -p "$dir/frames"
    "$morlo" --export-bmp "$dir/frames" "$project" >/dev/null
    mapfile -t frames < <(cd "$dir/frames" && ls -1 *.bmp | sort -t- -k2 -V | sed "s|^|$dir/frames/|")
    # Delays in hundredths of a second, one per frame, from the project.
    mapfile -t delays < <("$morlo" --info "$project" | sed -n 's/^Frame [0-9]*: delay \([0-9]*\) ms.*/\1/p' |
        awk '{ printf "%d\n", ($1 + 5) / 10 }')
    loops=$(grep -q 'Loop=1' "$project" && echo 0 || echo -1)

    echo
    echo "$name: ${#frames[@]} frames"
    printf '| %-44s | %10s | %9s | %8s |\n' "GIF" "bytes" "PSNR" "time"
    printf '|%s|%s|%s|%s|\n' "----------------------------------------------" "------------" "-----------" "----------"
    t=$(seconds "$morlo" --export-gif --exact "$dir/exact.gif" "$project")
    row "Morlo, exact" "$dir/exact.gif" "$t"
    t=$(seconds "$morlo" --export-gif --optimize "$dir/smaller.gif" "$project")
    row "Morlo, smaller file" "$dir/smaller.gif" "$t"

    if have gifsicle; then
        t=$(seconds gifsicle -O3 "$dir/smaller.gif" -o "$dir/smaller-O3.gif")
        row "  the same after gifsicle -O3" "$dir/smaller-O3.gif" "$t"
    fi

    if have convert; then
        args=()
        for i in "${!frames[@]}"; do args+=(-delay "${delays[$i]}" "${frames[$i]}"); done
        t=$(seconds convert "${args[@]}" -loop "$((loops < 0 ? 1 : 0))" -layers Optimize "$dir/im-fs.gif")
        row "ImageMagick, Floyd-Steinberg, -layers Optimize" "$dir/im-fs.gif" "$t"
        t=$(seconds convert "${args[@]}" -loop "$((loops < 0 ? 1 : 0))" +dither +map -layers Optimize \
            "$dir/im-nodither.gif")
        row "ImageMagick, no dither, common palette" "$dir/im-nodither.gif" "$t"
    else
        echo "(ImageMagick not installed: skipped)"
    fi

    if have ffmpeg; then
        list="$dir/frames.txt"
        : >"$list"
        for i in "${!frames[@]}"; do
            printf "file '%s'\nduration %s\n" "${frames[$i]}" "$(printf '%d.%02d' $((delays[i] / 100)) $((delays[i] % 100)))" >>"$list"
        done
        # The concat demuxer needs the last file again for its duration to count.
        printf "file '%s'\n" "${frames[-1]}" >>"$list"
        for mode in "floyd_steinberg" "sierra2_4a"; do
            t=$(seconds ffmpeg -y -v error -f concat -safe 0 -i "$list" -fps_mode vfr -filter_complex \
                "split[a][b];[a]palettegen=stats_mode=full[p];[b][p]paletteuse=dither=$mode:diff_mode=rectangle" \
                -loop "$loops" "$dir/ff-$mode.gif")
            row "FFmpeg, palettegen/paletteuse, $mode" "$dir/ff-$mode.gif" "$t"
        done
    else
        echo "(FFmpeg not installed: skipped)"
    fi
done
