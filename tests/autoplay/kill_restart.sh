#!/usr/bin/env bash
# kill_restart.sh AUTOPLAY KILLS SEED
# Plays levels on one data folder and kills the game with SIGKILL at random moments. After each kill the game must
# start again on that folder with everything it had saved: the player record readable and not behind, and every
# photograph whole and still there.
set -euo pipefail
autoplay=$1 kills=$2
RANDOM=$3
data=$(mktemp -d /tmp/kill-restart-XXXXXX)
trap 'rm -rf "$data" "$data".*' EXIT

play=$data.play
printf 'enter\nsolve\nnext\nsolve\nnext\n%s' "$(printf 'level %s\nsolve\nnext\n' 8 55 19 104)" >"$play"
printf 'enter\n' >"$data.enter"

fail() {
    echo "kill_restart: kill $kill: $*" >&2
    exit 1
}

# A value of the player record, read with the database's own JSON functions.
record() {
    sqlite3 "$1/prefs.db" "select $2 from prefs where key = 'PlayerData'"
}
level() { record "$1" "json_extract(value, '\$.CurrentLevel')"; }
galleries() { record "$1" "json_array_length(value, '\$.CompletedGalleryLevels')"; }

# The names of the whole photographs in a folder.
photographs() {
    local file
    for file in "$1"/Level*.jpg; do
        [ -e "$file" ] || continue
        identify "$file" >/dev/null 2>&1 || fail "$(basename "$file") is damaged"
        basename "$file"
    done
}

for kill in $(seq 1 "$kills"); do
    # From the first moments of the start to a level or two in.
    seconds=$((RANDOM % 40)) hundredths=$((RANDOM % 100))
    delay=$(printf '%d.%02d' $seconds $hundredths)
    "$autoplay" --data "$data" --seed "$kill" "$play" >"$data.log" 2>&1 &
    pid=$!
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    # What the killed game had saved, as its files hold it.
    rm -rf "$data.saved"
    cp -a "$data" "$data.saved"
    [ -f "$data.saved/prefs.db" ] || continue
    [ "$(sqlite3 "$data.saved/prefs.db" 'pragma integrity_check')" = ok ] || fail "prefs.db is damaged"
    level=$(level "$data.saved")
    galleries=$(galleries "$data.saved")
    photos=$(photographs "$data.saved")

    "$autoplay" --data "$data" "$data.enter" >"$data.log" 2>&1 || {
        tail -20 "$data.log" >&2
        fail "the game did not start after a kill at $delay s"
    }
    # The first two levels are played at once; after them the gallery opens.
    if [ "${level:-1}" -le 2 ]; then
        grep -q "LevelStart: LevelNumber: \[${level:-1}\]" "$data.log" || fail "the game did not start at level $level"
    else
        grep -q "UIGallery: open" "$data.log" || fail "the gallery did not open at level $level"
    fi
    [ "$(level "$data")" -ge "${level:-1}" ] || fail "the player record went back from level $level"
    [ "$(galleries "$data")" -ge "${galleries:-0}" ] || fail "the gallery lost a level"
    now=$(photographs "$data")
    for photo in $photos; do
        grep -qx "$photo" <<<"$now" || fail "the photograph $photo went missing"
    done
    echo "kill $kill at $delay s: level ${level:-none}, photographs $(wc -w <<<"$photos")"
done
