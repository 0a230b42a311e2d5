#!/usr/bin/env bash
# Plays the first level in a real window on a virtual X display, with the mouse as the finger: accept the consent
# popup, steer the syringe onto each of the four pieces and hold the drop button, press Next, and expect the level's
# finish in the log, in analytics.jsonl and in the stored player record. SIGTERM then ends the game cleanly.
# Arguments: the game's binary. Exits 77 (skipped) without Xvfb or xdotool.
set -uo pipefail
game=$1
for tool in Xvfb xdotool; do
    command -v "$tool" > /dev/null || { echo "skipped: no $tool"; exit 77; }
done

source "$(dirname "$0")/game_window.sh"

hold() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    sleep "$3"
    xdotool mouseup 1
}
# A drag in four steps, from (x1, y1) to (x2, y2): the syringe follows it by the same relative amount.
drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4
    # The press must reach a frame of its own, or the drag's first step is taken as where it began.
    xdotool mousemove --window "$window" "$x1" "$y1" mousedown 1
    sleep 0.2
    for step in 1 2 3 4; do
        sleep 0.08
        xdotool mousemove --window "$window" $((x1 + (x2 - x1) * step / 4)) $((y1 + (y2 - y1) * step / 4))
    done
    sleep 0.15
    xdotool mouseup 1
    sleep 0.3
}

# Window coordinates at 720x1280.
readonly drop=(360 962) next=(640 940)

enter_first_level
# The pieces drop in and the tool wakes 1.5 s after them.
sleep 4

# From the tool's resting place on to the stem, the left leaf, a spot on the cap and the cap's right side. A busy
# machine may drop a step of a drag, so the round is played again until every piece has taken dye.
for _ in 1 2 3; do
    for move in "576 640 449 556" "576 640 474 629" "576 640 612 519" "380 640 550 680"; do
        drag $move
        hold "${drop[@]}" 1.5
    done
    sleep 1
    grep -qF "Filled Parts Count: [4]" "$work/log.txt" && break
done
await "Filled Parts Count: [4]" 20
sleep 1
for _ in $(seq 5); do
    click "${next[@]}"
    sleep 2
    grep -qF "KivraAnalytics - LevelFinish: LevelNumber: [1], LevelName: [22]" "$work/log.txt" && break
done
await "KivraAnalytics - LevelFinish: LevelNumber: [1], LevelName: [22]" 20
grep -q '"event":"level_finish".*"result":"win"' "$work/data/analytics.jsonl" ||
    fail "analytics.jsonl has no won level_finish"
# The level's end stores the next level in the player record.
if command -v sqlite3 > /dev/null; then
    for _ in $(seq 50); do
        sqlite3 "$work/data/prefs.db" "select value from prefs where key = 'PlayerData'" | grep -qF '"CurrentLevel":2' &&
            break
        sleep 0.2
    done
    sqlite3 "$work/data/prefs.db" "select value from prefs where key = 'PlayerData'" | grep -qF '"CurrentLevel":2' ||
        fail "the player record does not hold level 2"
fi

# As a desktop ends a program: it pauses, then quits.
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
kill -0 "$pid" 2> /dev/null && fail "the game did not quit on SIGTERM"
wait "$pid"
status=$?
pid=
[[ $status == 0 ]] || fail "the game quit with status $status"
echo "the first level was played to its end in a real window"
