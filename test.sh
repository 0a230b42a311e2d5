#!/usr/bin/env bash
# ./test.sh                       checks the formatting, builds everything and runs all tests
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

install_packages <packages.txt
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
