# Sourced by the window tests: starts the game ($game) with a fresh data folder in a window on a virtual X display
# of its own, and gives them what they share. Needs Xvfb and xdotool (the caller checks); exits 77 (skipped) if
# the display does not start. Afterwards: $work (log.txt, data/), $pid (the game), $xvfb, $window, and fail,
# await, click and enter_first_level. Processes a test starts itself go in $extra_pids, for the cleanup.

work=$(mktemp -d)
xvfb=
pid=
extra_pids=()
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2> /dev/null
    for other in "${extra_pids[@]}"; do kill "$other" 2> /dev/null; done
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
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# Accepts the consent popup (its button at 720x1280) and waits for the first level to start.
enter_first_level() {
    await "GDPR answer was received" 30
    for _ in $(seq 10); do
        sleep 1
        grep -qF "PopUp: [gdpr], [first_launch], [accept]" "$work/log.txt" && break
        click 360 913
    done
    await "LevelStart: LevelNumber: [1], LevelName: [22]" 30
}
