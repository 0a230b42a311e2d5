#!/usr/bin/env bash
# ./test.sh                       checks the formatting, builds everything and runs all tests
# ./test.sh levels                the same, and plays every level to a score of 90 or more (what CI runs)
# ./test.sh sanitize [OPTION...]  runs the tests under the address and undefined-behaviour sanitizers
# ./test.sh tsan [OPTION...]      runs the tests given by ctest's options (-R PATTERN) under the thread sanitizer
# ./test.sh format                formats the sources
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/common.sh"
cd "$root"

clang_format() {
    find app engine game platform sdk tests tools \( -name '*.h' -o -name '*.cpp' \) -print0 |
        xargs -0 -r -n 32 -P "$(nproc)" clang-format "$@"
}

# Turns the play of every level (one test each, some 25 s of a core apiece) on or off in the release build.
every_level() {
    local cache="$root/build/release/CMakeCache.txt"
    grep -qs "^TINCTURE_EVERY_LEVEL:BOOL=$1\$" "$cache" ||
        cmake -S "$root" --preset release -DTINCTURE_EVERY_LEVEL="$1" >&2
}

install_packages <packages.txt
# The tests run side by side, so the software renderer of each gets a share of the cores, not all of them.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
case ${1:-all} in
all | levels)
    clang_format --dry-run --Werror
    every_level "$([ "${1:-all}" = levels ] && echo ON || echo OFF)"
    build release
    ctest --preset release -j "$(nproc)"
    ;;
sanitize)
    build sanitize
    ctest --preset sanitize -j "$(nproc)" "${@:2}"
    ;;
tsan)
    build tsan
    ctest --preset tsan -j 2 "${@:2}"
    ;;
format)
    clang_format -i
    ;;
*)
    sed -n 's|^# \(\./test\.sh\)|\1|p' "$0" >&2
    exit 2
    ;;
esac
