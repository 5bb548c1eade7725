#!/usr/bin/env bash
# Morlo's quality curve against other GIF encoders: for each project, the bytes and the PSNR (against the
# composed frames, as Qt's reader shows each GIF; morlo-bench --psnr) of Morlo's smaller file at quality
# 30, 50, 70, 90 and 100 and of every peer that is installed:
#   gifski        the npm package "gifski" (its Linux binary), installed into BUILD_DIR/peers when npm is
#                 there: npm install --prefix BUILD_DIR/peers gifski
#   gifsicle      Debian's gifsicle, -O3 --lossy=N over Morlo's smaller file (quality 70)
#   ImageMagick   Debian's imagemagick: Floyd-Steinberg and no dithering, -layers Optimize
#   FFmpeg        Debian's ffmpeg: palettegen/paletteuse with two ditherings
# The column "of the five" names the first of Morlo's five points (quality 30, 50, 70, 90, 100) with no more
# bytes and no lower PSNR than the peer's output, or says that the peer wins. The column "every 5" does the
# same with Morlo's points at every fifth quality from 30 to 100 (the rows marked "between"): a peer that
# wins only there lies between two of the five points, beyond the curve that the quality setting draws. The peers are given the frames as 24-bit BMP files, which cannot
# say which colour is transparent: on a transparent project, a peer output whose first frame has no
# transparent pixel where Morlo's has some is marked "drops transparency". Such a row is not a like-for-like
# comparison (Morlo spends bytes on the transparency it keeps), and the PSNR against the composed frames
# cannot see the difference.
#
# Usage: bench/quality_curve.sh BUILD_DIR [PROJECT.mrp...]
#   BUILD_DIR holds morlo and morlo-bench (a Release build: cmake --build build --target morlo morlo-bench).
#   Without projects: the samples beside the program and morlo-bench's generated projects.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 BUILD_DIR [PROJECT.mrp...]" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
shift
morlo="$build/morlo"
bench="$build/morlo-bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
qualities=(30 50 70 90 100)
between=(35 40 45 55 60 65 75 80 85 95)

have() { command -v "$1" >/dev/null 2>&1; }

gifski="$build/peers/node_modules/gifski/bin/debian/gifski"
if [[ ! -x "$gifski" ]] && have npm; then
    npm install --prefix "$build/peers" gifski --no-audit --no-fund >/dev/null 2>&1 || true
fi
[[ -x "$gifski" ]] || gifski=""

projects=("$@")
if [[ ${#projects[@]} -eq 0 ]]; then
    projects=("$build"/Samples/*.mrp)
    mapfile -t generated < <("$bench" --write-projects "$work/generated")
    projects+=("${generated[@]}")
fi

for project in "${projects[@]}"; do
    name="$(basename "$project" .mrp)"
    dir="$work/$name"
    mkdir -p "$dir/frames"
    "$morlo" --export-bmp "$dir/frames" "$project" >/dev/null
    mapfile -t frames < <(cd "$dir/frames" && ls -1 *.bmp | sort -t- -k2 -V | sed "s|^|$dir/frames/|")
    # Delays in hundredths of a second, one per frame, from the project.
    mapfile -t delays < <("$morlo" --info "$project" | sed -n 's/^Frame [0-9]*: delay \([0-9]*\) ms.*/\1/p' |
        awk '{ printf "%d\n", ($1 + 5) / 10 }')
    loops=$(grep -q 'Loop=1' "$project" && echo 0 || echo -1)
    results="$dir/results.txt" # kind name bytes psnr transparent
    : >"$results"
    measure() { # kind name gif
        if [[ -s "$3" ]]; then
            read -r bytes psnr < <("$bench" --psnr "$3" "$project")
            # 0 when the first frame shows a transparent pixel.
            transparent=$(convert "$3[0]" -alpha extract -format '%[fx:minima]' info: 2>/dev/null || echo 1)
            echo "$1|$2|$bytes|$psnr|$transparent" >>"$results"
        else
            echo "$1|$2|failed|" >>"$results"
        fi
    }

    for q in "${qualities[@]}"; do
        "$morlo" --export-gif --quality "$q" "$dir/morlo-$q.gif" "$project" 2>/dev/null || true
        measure ours "Morlo, quality $q" "$dir/morlo-$q.gif"
    done
    for q in "${between[@]}"; do
        "$morlo" --export-gif --quality "$q" "$dir/morlo-$q.gif" "$project" 2>/dev/null || true
        measure between "Morlo, quality $q (between)" "$dir/morlo-$q.gif"
    done

    if have gifsicle; then
        for lossy in 20 40 80; do
            gifsicle -O3 --lossy=$lossy "$dir/morlo-70.gif" -o "$dir/gifsicle-$lossy.gif" 2>/dev/null || true
            measure peer "gifsicle -O3 --lossy=$lossy on Morlo q70" "$dir/gifsicle-$lossy.gif"
        done
    fi

    if [[ -n "$gifski" ]]; then
        # gifski takes one frame rate: each frame is repeated for its delay in steps of the delays' common
        # divisor (at most 50 frames a second).
        step=0
        gcd() { local a=$1 b=$2; while ((b)); do local t=$((a % b)); a=$b; b=$t; done; echo "$a"; }
        for d in "${delays[@]}"; do step=$(gcd "$step" "$((d > 0 ? d : 1))"); done
        ((step >= 2)) || step=2
        mkdir -p "$dir/png"
        pngs=()
        n=0
        for i in "${!frames[@]}"; do
            convert "${frames[$i]}" "$dir/png/f-$i.png"
            repeats=$(((delays[i] + step - 1) / step))
            ((repeats >= 1)) || repeats=1
            for ((r = 0; r < repeats; r++)); do
                n=$((n + 1))
                pngs+=("$dir/png/f-$i.png")
            done
        done
        size=$(identify -format '%w %h' "${frames[0]}")
        for q in 50 70 90 100; do
            "$gifski" --quiet --no-sort -W "${size% *}" -H "${size#* }" --fps "$(echo "100 / $step" | bc -l)" \
                --quality "$q" --repeat "$loops" -o "$dir/gifski-$q.gif" "${pngs[@]}" 2>/dev/null || true
            measure peer "gifski --quality $q" "$dir/gifski-$q.gif"
        done
    fi

    if have convert; then
        args=()
        for i in "${!frames[@]}"; do args+=(-delay "${delays[$i]}" "${frames[$i]}"); done
        convert "${args[@]}" -loop "$((loops < 0 ? 1 : 0))" -layers Optimize "$dir/im-fs.gif" 2>/dev/null || true
        measure peer "ImageMagick, Floyd-Steinberg" "$dir/im-fs.gif"
        convert "${args[@]}" -loop "$((loops < 0 ? 1 : 0))" +dither +map -layers Optimize "$dir/im-nodither.gif" \
            2>/dev/null || true
        measure peer "ImageMagick, no dither, common palette" "$dir/im-nodither.gif"
    fi

    if have ffmpeg; then
        list="$dir/frames.txt"
        : >"$list"
        for i in "${!frames[@]}"; do
            printf "file '%s'\nduration %s\n" "${frames[$i]}" "$(printf '%d.%02d' $((delays[i] / 100)) $((delays[i] % 100)))" >>"$list"
        done
        printf "file '%s'\n" "${frames[-1]}" >>"$list"
        for mode in floyd_steinberg sierra2_4a; do
            ffmpeg -y -v error -f concat -safe 0 -i "$list" -fps_mode vfr -filter_complex \
                "split[a][b];[a]palettegen=stats_mode=full[p];[b][p]paletteuse=dither=$mode:diff_mode=rectangle" \
                -loop "$loops" "$dir/ff-$mode.gif" 2>/dev/null || true
            measure peer "FFmpeg, $mode" "$dir/ff-$mode.gif"
        done
    fi

    echo
    echo "$name: ${#frames[@]} frames, $(identify -format '%wx%h' "${frames[0]}")"
    awk -F'|' '
        function firstAsGood(i, kinds,    j, found) {
            for (j = 1; j <= NR; j++)
                if (index(kinds, kind[j]) && bytes[j] != "failed" && bytes[j] + 0 <= bytes[i] + 0 &&
                    psnr[j] + 0 >= psnr[i] + 0) {
                    found = name[j]; sub(/Morlo, /, "", found); sub(/ \(between\)/, "", found); return found
                }
            return "PEER WINS"
        }
        { kind[NR] = $1; name[NR] = $2; bytes[NR] = $3; psnr[NR] = $4; opaque[NR] = ($5 + 0 > 0)
          if ($1 == "ours" && $3 != "failed" && !opaque[NR]) oursTransparent = 1 }
        END {
            printf "| %-40s | %9s | %8s | %-12s | %-12s |\n", "GIF", "bytes", "PSNR dB", "of the five", "every 5"
            printf "|%s|%s|%s|%s|%s|\n", "------------------------------------------", "-----------", "----------", "--------------", "--------------"
            for (i = 1; i <= NR; i++) {
                five = ""; every = ""
                if (kind[i] == "peer" && bytes[i] != "failed") {
                    five = firstAsGood(i, "ours")
                    every = firstAsGood(i, "ours between")
                    if (oursTransparent && opaque[i]) { five = five ", drops transparency"; every = every ", drops transparency" }
                }
                printf "| %-40s | %9s | %8s | %-12s | %-12s |\n", name[i], bytes[i], psnr[i], five, every
            }
        }' "$results"
done
