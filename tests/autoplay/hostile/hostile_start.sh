#!/usr/bin/env bash
# hostile_start.sh --list
# hostile_start.sh AUTOPLAY SERVER CASE
# Starts and plays the game on a data folder whose stored records were spoiled, with remote values that make no
# sense, or with servers that refuse, hang or answer garbage. Every case must start, play and quit without a
# logged exception; the case's name picks a row of the table below.
set -euo pipefail

# Name, what is spoiled, how: records truncated, with each member of the wrong type, wholly of the wrong type or with
# every number replaced (in JSON, then as a whole integer and a real); remote values; servers.
cases=(
    "records_truncated    records truncated"
    "records_members      records members"
    "records_whole        records whole"
    "records_huge         records numbers 2147483647 9223372036854775807 1e308"
    "records_negative     records numbers -2147483648 -9223372036854775808 -1e308"
    "remote_empty         remote ''"
    "remote_negative      remote -1"
    "remote_huge          remote 2147483647"
    "remote_float_huge    remote 3e38"
    "remote_not_a_number  remote abc"
    "remote_nan           remote nan"
    "server_refuses       server refuse"
    "server_hangs         server hang"
    "server_garbage       server garbage"
)
if [ "${1:-}" = --list ]; then
    for row in "${cases[@]}"; do echo "${row%% *}"; done
    exit 0
fi
autoplay=$1 server=$2 name=$3
row=$(printf '%s\n' "${cases[@]}" | grep "^$name ") || {
    echo "hostile_start: no case $name" >&2
    exit 2
}
read -r _ kind how <<<"$row"

work=$(mktemp -d /tmp/hostile-start-XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
data=$work/data
settings=$work/settings.json
echo '{}' >"$settings"
allow=()
printf 'enter\nmonkey 60\nlevel 8\n' >"$work/play"

# Each JSON text under the record's keys goes through the jq program; plain numbers become the given ones.
spoil_records() {
    local program=$1 whole=$2 real=$3
    sqlite3 -json "$data/prefs.db" "select key, value, typeof(value) as type from prefs" |
        jq -r --arg whole "$whole" --arg real "$real" '
            def quote: "'"'"'" + gsub("'"'"'"; "'"'"''"'"'") + "'"'"'";
            def spoil: '"$program"';
            .[] | "update prefs set value = " + (
                if .type == "integer" then $whole
                elif .type == "real" then $real
                elif .type == "text" then (.value as $text | try ($text | fromjson | spoil | tojson)
                    catch ($text | spoil | if type == "string" then . else tojson end) | quote)
                else "x'"'"'00ff'"'"'" end) + " where key = " + (.key | quote) + ";"' |
        sqlite3 "$data/prefs.db"
}

# The remote values: every field of the configuration record (a list holds the value), the collections and the
# pre-ad notice's keys.
spoil_remote() {
    local value=$1
    sqlite3 "$data/prefs.db" "select value from prefs where key = 'GameConfig'" |
        jq --arg v "$value" '
            (if $v == "" then "" else $v end) as $plain |
            with_entries(.value = (if (.value | type) != "array" then $plain
                                   elif $v == "" then ""
                                   elif (.value[0] | type) == "array" then "[[\($v)]]"
                                   else "[\($v)]" end))
            + {"LevelPacks": (if $v == "" then "" else
                  "[{\"Id\": \($v), \"ProgressNeeded\": \($v), \"Levels\": [{\"LevelId\": \($v), \"IsRewarded\": false}]}]" end),
               "interstitial_ads_notice_show_android": $v, "interstitial_ads_notice_show_ios": $v,
               "interstitial_ads_notice_show_time": $v}' >"$work/remote.json"
    echo "{\"remote_config\": \"file:$work/remote.json\"}" >"$settings"
}

# Every endpoint and address points at one place.
serve_at() {
    local host=$1
    cat >"$settings" <<EOF
{"endpoints": {"game_config": "$host", "tracker": "$host", "segments": "$host", "probe": "http://$host/probe"},
 "remote_config": "http://$host/config"}
EOF
}

# A data folder of a player two levels in, with photographs.
"$autoplay" --data "$data" <(printf 'enter\nsolve\nnext\nsolve\nnext\n') >"$work/seed.log" 2>&1 || {
    tail -20 "$work/seed.log" >&2
    exit 1
}

case $kind in
records)
    # The analytics' user record is read as the SDK's log says: an unreadable one is logged as an exception.
    allow=(--allow-exception '[json.exception.')
    set -- $how
    case $1 in
    truncated)
        spoil_records 'if type == "string" then .[0:length / 2] else tojson | .[0:length / 2] end' 7 0.5
        for photo in "$data"/Level*.jpg; do truncate -s $(($(stat -c %s "$photo") / 2)) "$photo"; done
        ;;
    members)
        spoil_records 'if type == "object" then map_values(if type == "number" then "x" elif type == "string" then 7
            elif type == "array" then {"a": 1} elif type == "object" then [1] else 1.5 end) else [.] end' "'seven'" "'x'"
        ;;
    whole)
        sqlite3 "$data/prefs.db" "update prefs set value = case typeof(value) when 'text' then 42 else 'seven' end"
        ;;
    numbers)
        spoil_records "walk(if type == \"number\" then $2 else . end)" "$3" "$4"
        ;;
    esac
    ;;
remote)
    spoil_remote "$(eval echo "$how")"
    ;;
server)
    case $how in
    refuse) serve_at 127.0.0.1:1 ;;
    *)
        "$server" "$how" >"$work/port" &
        for _ in $(seq 50); do [ -s "$work/port" ] && break || sleep 0.1; done
        serve_at "127.0.0.1:$(cat "$work/port")"
        ;;
    esac
    ;;
esac

"$autoplay" --data "$data" --settings "$settings" "${allow[@]}" "$work/play" >"$work/play.log" 2>&1 || {
    grep -m5 "^Exception" "$work/play.log" >&2 || true
    tail -5 "$work/play.log" >&2
    echo "hostile_start: $name: the game did not start and play" >&2
    exit 1
}
echo "$name: started and played"
