#!/usr/bin/env bash
# Takes the display away from under a running level and expects the game to end at once with status 1 (not a
# signal), one line saying why in its log, and a player store that still opens.
#   server:    the virtual X server is killed, which the game sees as a lost connection.
#   destroyed: the game's window is moved into another program's window, whose connection is then killed. That
#              destroys the game's window behind its back, which it sees as failed requests (BadDrawable).
# Arguments: the game's binary and the case. Exits 77 (skipped) without Xvfb, xdotool, ImageMagick's display or
# sqlite3.
set -uo pipefail
game=$1
case=$2
for tool in Xvfb xdotool display sqlite3; do
    command -v "$tool" > /dev/null || { echo "skipped: no $tool"; exit 77; }
done
case $case in
    server) expected="The display connection was lost" ;;
    destroyed) expected="The display refused a request" ;;
    *) echo "unknown case: $case"; exit 2 ;;
esac

work=$(mktemp -d)
xvfb=
pid=
host=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2> /dev/null
    [[ -n $host ]] && kill "$host" 2> /dev/null
    [[ -n $xvfb ]] && kill "$xvfb" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    echo "--- the game's log (last lines)"
    tail -n 40 "$work/log.txt"
    exit 1
}

# Xvfb picks a free display and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 800x1400x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.txt" &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "skipped: Xvfb did not start"; cat "$work/xvfb.txt"; exit 77; }
export DISPLAY=:$(cat "$work/display")

"$game" --data "$work/data" --size 720x1280 > "$work/log.txt" 2>&1 &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
[[ -n $window ]] || fail "no window appeared"

# Waits up to $2 seconds for a log line holding $1.
await() {
    for _ in $(seq $(($2 * 10))); do
        grep -qF -- "$1" "$work/log.txt" && return 0
        kill -0 "$pid" 2> /dev/null || fail "the game stopped while waiting for: $1"
        sleep 0.1
    done
    fail "no log line with: $1"
}

# The consent popup's accept button at 720x1280; the answer is the first thing the player store holds.
await "GDPR answer was received" 30
for _ in $(seq 10); do
    sleep 1
    grep -qF "PopUp: [gdpr], [first_launch], [accept]" "$work/log.txt" && break
    xdotool mousemove --window "$window" 360 913 click 1
done
await "LevelStart: LevelNumber: [1], LevelName: [22]" 30
sleep 1

case $case in
    server)
        kill "$xvfb"
        wait "$xvfb" 2> /dev/null
        xvfb=
        ;;
    destroyed)
        display -title display_lost_host -size 64x64 xc:gray 2> /dev/null &
        host=$!
        parent=$(timeout 10 xdotool search --sync --onlyvisible --name display_lost_host | head -n 1)
        [[ -n $parent ]] || fail "the host window did not appear"
        xdotool windowreparent "$window" "$parent"
        xdotool windowkill "$parent"
        ;;
esac

for _ in $(seq 50); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
kill -0 "$pid" 2> /dev/null && fail "the game still runs 5 s after its display went away"
wait "$pid"
status=$?
pid=
((status > 128)) && fail "the game died of signal $((status - 128))"
[[ $status == 1 ]] || fail "the game quit with status $status, not 1"
grep -qF -- "$expected" "$work/log.txt" || fail "no log line with: $expected"
answer=$(sqlite3 "$work/data/prefs.db" "pragma integrity_check; select count(*) from prefs" 2>&1)
[[ $answer == $'ok\n'[1-9]* ]] || fail "the player store does not open: $answer"
echo "the game ended cleanly once its display was gone ($case)"
