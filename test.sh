#!/usr/bin/env bash
# ./test.sh                       checks the formatting, builds everything and runs all tests
# ./test.sh sanitize [OPTION...]  runs the tests under the address and undefined-behaviour sanitizers
# ./test.sh format                formats the sources
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/common.sh"
cd "$root"

clang_format() {
    find app engine game platform sdk tests tools \( -name '*.h' -o -name '*.cpp' \) -print0 |
        xargs -0 -r -n 32 -P "$(nproc)" clang-format "$@"
}

install_packages <packages.txt
# The tests run side by side, so the software renderer of each gets a share of the cores, not all of them.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
case ${1:-all} in
all)
    clang_format --dry-run --Werror
    build release
    ctest --preset release -j "$(nproc)"
    ;;
sanitize)
    build sanitize
    ctest --preset sanitize -j "$(nproc)" "${@:2}"
    ;;
format)
    clang_format -i
    ;;
*)
    sed -n 's|^# \(\./test\.sh\)|\1|p' "$0" >&2
    exit 2
    ;;
esac
