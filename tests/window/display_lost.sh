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

source "$(dirname "$0")/game_window.sh"

enter_first_level
sleep 1

case $case in
    server)
        kill "$xvfb"
        wait "$xvfb" 2> /dev/null
        xvfb=
        ;;
    destroyed)
        display -title display_lost_host -size 64x64 xc:gray 2> /dev/null &
        extra_pids+=($!)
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
