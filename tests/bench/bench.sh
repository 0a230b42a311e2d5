#!/usr/bin/env bash
# tests/bench/bench.sh BUILD: prints the game's timings and memory at 720x1280 on the software renderer, each
# beside its target and the machine's load average when it was taken. A benchmark, not a test: nothing fails
# on a time. BUILD is the release build folder, with autoplay and tincture built.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
autoplay=("$build/autoplay" --size 720x1280)
work=$(mktemp -d /tmp/tincture-bench-XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

load() { cut -d' ' -f1 /proc/loadavg; }

# figure NAME VALUE UNIT TARGET LOAD
figure() { printf '%-44s %9s %-5s %-14s load %s\n' "$1" "$2" "$3" "$4" "$5"; }

# play NAME SCRIPT [OPTION...]: runs a script, its output in $work/NAME.out and its log in $work/NAME.log; the
# load at its start in $work/NAME.load.
play() {
    local name=$1 script=$2
    shift 2
    local before
    before=$(load)
    if ! "${autoplay[@]}" "$@" "$script" >"$work/$name.out" 2>"$work/$name.log"; then
        echo "bench: $name failed; the end of its log:" >&2
        tail -n 20 "$work/$name.log" >&2
        return 1
    fi
    echo "$before-$(load)" >"$work/$name.load"
}

# field NAME LABEL WORD: the number after WORD on the line of NAME's output that starts with LABEL.
field() {
    awk -v label="$2" -v word="$3" '$1 == label { for (i = 2; i < NF; ++i) if ($i == word) print $(i + 1) }' \
        "$work/$1.out" | tail -n 1
}

# The gallery's photographs come from playing its first 90 cells to their results, a third of them in each of three
# runs side by side; their photographs are gathered in one folder, with the player's record of the 90. It is made
# once and kept in the build, and copied for each run, since opening the gallery and playing change it.
kGalleryCells=90
kGalleryRuns=3
gallery_data() {
    local kept=$build/bench/gallery share=$((kGalleryCells / kGalleryRuns)) run runs=()
    if [ ! -f "$kept/.complete" ]; then
        echo "bench: playing $kGalleryCells levels for the gallery's photographs (once; some minutes)" >&2
        rm -rf "$kept" "$kept".*
        for run in $(seq 0 $((kGalleryRuns - 1))); do
            printf 'enter\nfinish-cells %d %d\n' $((run * share)) "$share" >"$work/cells$run.play"
            play "cells$run" "$work/cells$run.play" --data "$kept.$run" &
            runs+=($!)
        done
        for run in "${runs[@]}"; do wait "$run"; done
        mkdir -p "$kept"
        cp -r "$kept.0/." "$kept"
        for run in $(seq 1 $((kGalleryRuns - 1))); do cp "$kept.$run"/Level*.jpg "$kept"; done
        rm -rf "$kept".*
        printf 'enter\nrecord-cells %d\n' "$kGalleryCells" >"$work/record.play"
        play record "$work/record.play" --data "$kept"
        touch "$kept/.complete"
    fi
    cp -r "$kept" "$work/gallery-data"
}

# A script of 100 level loads, each level a different one as far as there are levels; the memory is printed after
# 10, 50 and 100.
memory_script() {
    local ids
    mapfile -t ids < <(find "$build/assets/levels" -name '*.svg' -printf '%f\n' | sed 's/\.svg$//' | sort -n)
    echo enter
    for i in $(seq 0 99); do
        echo "level ${ids[i % ${#ids[@]}]}"
        case $i in 9 | 49) echo "memory after-$((i + 1))" ;; esac
    done
    echo "memory after-100"
}

# The game in a real window under a virtual display with a window manager, minimised once it plays: the share of
# one core that it takes over ten seconds, minimised and (for comparison) before.
minimised() {
    local display_file=$work/display cpu_before cpu_after window ticks
    Xvfb -displayfd 3 -screen 0 1080x1400x24 -nolisten tcp 3>"$display_file" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
    export DISPLAY=:$(cat "$display_file")
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 1
    local before
    before=$(load)
    "$build/tincture" --data "$work/minimised-data" --size 720x1280 2>"$work/minimised.log" &
    local game=$!
    pids+=("$game")
    for _ in $(seq 300); do grep -qs "LevelStart" "$work/minimised.log" && break; sleep 0.1; done
    ticks=$(getconf CLK_TCK)
    cpu() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
    cpu_before=$(cpu)
    sleep 5
    cpu_after=$(cpu)
    echo "$(((cpu_after - cpu_before) * 100 / ticks / 5))" >"$work/shown.cpu"
    window=$(xdotool search --sync --pid "$game" | head -n 1)
    xdotool windowminimize --sync "$window"
    sleep 1
    cpu_before=$(cpu)
    sleep 10
    cpu_after=$(cpu)
    awk -v t="$((cpu_after - cpu_before))" -v hz="$ticks" 'BEGIN { printf "%.1f\n", t * 100 / hz / 10 }' \
        >"$work/minimised.cpu"
    echo "$before-$(load)" >"$work/minimised.load"
    kill "$game"
    wait "$game" 2>/dev/null || true
}

# The median and the largest of the level load times in all the logs.
level_loads() {
    cat "$work"/*.log | sed -n 's/.* loaded in \([0-9.]*\) ms$/\1/p' | sort -n |
        awk '{ v[NR] = $1 } END { if (NR) printf "%s %s %d\n", v[int((NR + 1) / 2)], v[NR], NR }'
}

echo "Timings at 720x1280 on the software renderer ($(nproc) cores); beside each figure, the machine's load" \
    "average (of one minute) as its run began and ended: the figures grow with it"
for run in 1 2 3; do play "startup$run" "$here/startup.play" --draw; done
play injection "$here/injection.play" --draw
play epic "$here/epic_fill.play" --draw
gallery_data
play gallery "$here/gallery.play" --draw --data "$work/gallery-data"
memory_script >"$work/memory.play"
play memory "$work/memory.play"
minimised

echo
startups=$(for run in 1 2 3; do field "startup$run" startup first-frame; done | sort -n | sed -n 2p)
figure "injecting: frame median" "$(field injection injecting median)" ms "<= 8" "$(cat "$work/injection.load")"
figure "injecting: frame 99th percentile" "$(field injection injecting p99)" ms "<= 16.7" \
    "$(cat "$work/injection.load")"
figure "epic fill on four pieces: frame median" "$(field epic epic-fill median)" ms "<= 16.7" \
    "$(cat "$work/epic.load")"
figure "gallery of 90 photographs scrolled: median" "$(field gallery gallery-scroll median)" ms "<= 8" \
    "$(cat "$work/gallery.load")"
figure "process start to first frame (median of 3)" "$startups" ms "<= 500" "$(cat "$work/startup2.load")"
read -r load_median load_max load_count <<<"$(level_loads)"
figure "level load: median of $load_count" "$load_median" ms "<= 60" "$(cat "$work/memory.load")"
figure "level load: longest" "$load_max" ms "<= 60" "$(cat "$work/memory.load")"
figure "longest frame at the first injection" "$(field injection first-injection max)" ms "<= 50" \
    "$(cat "$work/injection.load")"
figure "longest frame at a level's end" "$(field epic level-end max)" ms "<= 50" "$(cat "$work/epic.load")"
figure "longest frame at the gallery's opening" "$(field gallery gallery-open max)" ms "<= 50" \
    "$(cat "$work/gallery.load")"
peak=$(cat "$work"/*.out | awk '$1 == "memory" { for (i = 2; i < NF; ++i) if ($i == "peak" && $(i + 1) > m) m = $(i + 1) } END { print m }')
figure "peak memory (largest of the runs)" "$peak" MB "<= 300" "$(cat "$work/memory.load")"
after10=$(awk '$1 == "memory" && $2 == "after-10" { print $4 }' "$work/memory.out")
after100=$(awk '$1 == "memory" && $2 == "after-100" { print $4 }' "$work/memory.out")
figure "memory after 10 level loads" "$after10" MB "" "$(cat "$work/memory.load")"
figure "memory after 50 level loads" "$(awk '$1 == "memory" && $2 == "after-50" { print $4 }' "$work/memory.out")" \
    MB "" "$(cat "$work/memory.load")"
figure "memory after 100 level loads" "$after100" MB "<= +5 %" "$(cat "$work/memory.load")"
awk -v a="$after10" -v b="$after100" 'BEGIN { printf "%-44s %8.1f%% %-5s\n", "  growth", (b - a) * 100 / a, "" }'
figure "minimised window: CPU" "$(cat "$work/minimised.cpu")" "%" "< 2 of a core" "$(cat "$work/minimised.load")"
figure "  (the same window shown, playing)" "$(cat "$work/shown.cpu")" "%" "" "$(cat "$work/minimised.load")"
