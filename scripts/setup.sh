#!/usr/bin/env bash
# Shared set-up for play, test and bench: installs missing Debian packages, then builds a preset.
# Usage (sourced): vantor_setup PRESET
set -euo pipefail

VANTOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

vantor_missing_packages() {
    local wanted
    wanted=$(grep -v '^#' "$VANTOR_ROOT/scripts/packages.txt" | tr -s ' \n' '\n' | sed '/^$/d')
    local missing=()
    for p in $wanted; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    echo "${missing[@]:-}"
}

vantor_install_packages() {
    local missing
    missing=$(vantor_missing_packages)
    [ -z "$missing" ] && return 0
    echo "Vantor needs these Debian packages, which are not installed:"
    echo "  $missing"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Run this as root, or install sudo, to install them." >&2
            exit 1
        fi
        sudo="sudo"
        echo "Installing them with sudo."
    else
        echo "Installing them."
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update
    # The list names everything the game needs; what the packages merely recommend (desktop
    # services, documentation viewers) would more than double the download.
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

vantor_jobs() {
    if [ -n "${VANTOR_JOBS:-}" ]; then echo "$VANTOR_JOBS"; else nproc; fi
}

vantor_build() {
    local preset="$1"
    # ccache caches compilations that use a precompiled header only when it may trust the
    # header's macros and timestamps.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros"
    cd "$VANTOR_ROOT"
    echo "Configuring ($preset)..."
    cmake --preset "$preset" >/dev/null
    echo "Building ($preset)..."
    cmake --build --preset "$preset" -j "$(vantor_jobs)"
}

vantor_setup() {
    vantor_install_packages
    vantor_build "$1"
}
