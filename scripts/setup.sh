#!/usr/bin/env bash
# Installs what a fresh Debian or Ubuntu machine lacks to build and test Morlo.
# Sourced by ./run and ./test; installs only packages that are missing.
set -euo pipefail

morlo_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libwebp-dev zlib1g-dev
    fonts-liberation2 fonts-dejavu-core qt6-translations-l10n
    desktop-file-utils appstream shared-mime-info
)

# What only the tests need: a private X server with a window manager, for the tests of window places; and
# independent readers of the animations written: ImageMagick (GIF), libwebp's tools (webpmux) and FFmpeg
# (APNG).
morlo_test_packages=(xvfb xauth openbox xdotool imagemagick webp ffmpeg)

morlo_install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

morlo_install_missing "${morlo_packages[@]}"
