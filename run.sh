#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options go to the game: try --help.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/common.sh"

sed '/^# Tests/,$d' "$root/packages.txt" | install_packages
build release tincture
exec "$root/build/release/tincture" "$@"
