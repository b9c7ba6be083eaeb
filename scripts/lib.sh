# Shared by the scripts: installs the Debian packages the project needs when any is missing.
# shellcheck shell=bash

SKARVELD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

skarveld_ensure_packages() {
    local list="$SKARVELD_ROOT/scripts/debian-packages.txt"
    local wanted
    mapfile -t wanted < <(grep -v '^\s*#' "$list" | grep -v '^\s*$')
    if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
        echo "This is not a Debian system. Install the equivalents of these packages, then run again:" >&2
        printf '  %s\n' "${wanted[@]}" >&2
        exit 1
    fi
    local missing=()
    local status
    status="$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${wanted[@]}" 2>/dev/null || true)"
    for package in "${wanted[@]}"; do
        grep -qE "^${package} ii" <<<"$status" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing the missing packages: ${missing[*]}" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Cannot install without root or sudo. Install these packages, then run again:" >&2
            printf '  %s\n' "${missing[@]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures a preset once and builds it.
skarveld_build() {
    local preset="$1"
    cd "$SKARVELD_ROOT"
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" >/dev/null
    fi
    cmake --build --preset "$preset" -- -j"${SKARVELD_JOBS:-$(nproc)}"
}
