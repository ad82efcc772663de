#!/usr/bin/env bash
# Set-up, build and run in one step on Debian:
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build plain and with sanitizers, run every test in both
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build pkg-config libx11-dev libxft-dev libfontconfig-dev libxtst-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb fonts-liberation2 fonts-dejavu-core
          libgtk2.0-0 fp-compiler openbox)

install_missing() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 4)

case "${1:-}" in
run)
    install_missing
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVL_TESTS=OFF -DZVL_BENCH=OFF >/dev/null
    cmake --build build -j "$jobs"
    shift
    # The sample unit unless other arguments are given.
    [ $# -eq 0 ] && set -- examples/units/contacts.pas
    exec build/app/main/formwright "$@"
    ;;
test)
    install_missing
    # The by-hand build of the README (tests back on should "run" have cached
    # them off), then the sanitizer build: a fault may show in only one.
    cmake -S . -B build -G Ninja -DZVL_TESTS=ON -DZVL_BENCH=ON >/dev/null
    cmake --build build -j "$jobs"
    ctest --test-dir build --output-on-failure -j "$jobs"
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVL_SANITIZE=ON >/dev/null
    cmake --build build-asan -j "$jobs"
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
