#!/usr/bin/env bash
# Installs the game into a fresh prefix and starts the installed copy from another folder: it must find its
# assets under the prefix and open its window. Arguments: the build folder.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

for file in bin/tincture share/tincture/assets/settings.json share/applications/tincture.desktop \
    share/icons/hicolor/scalable/apps/tincture.svg; do
    [[ -e $prefix/$file ]] || { echo "not installed: $file"; exit 1; }
done
grep -qx "Exec=tincture" "$prefix/share/applications/tincture.desktop"
grep -qx "Icon=tincture" "$prefix/share/applications/tincture.desktop"

cd "$prefix"
log=$prefix/log.txt
status=0
SDL_VIDEODRIVER=offscreen timeout 6 "$prefix/bin/tincture" --data "$prefix/data" --size 360x640 > "$log" 2>&1 || status=$?
# The game runs until the time-out stops it.
if [[ $status != 124 ]]; then
    echo "the installed game stopped with status $status:"
    cat "$log"
    exit 1
fi
grep -q "^Window 360x640" "$log" || { echo "the installed game opened no window:"; cat "$log"; exit 1; }
echo "the installed game runs from $prefix"
