#!/usr/bin/env bash
# One salon at a time on a data folder. While one holds it, every command that
# writes the save is refused, naming the folder and the holder's pid, and
# changes nothing; listing and exporting read the save beside it; runs in
# memory and on other folders go on. A killed holder leaves the folder free.
set -u
salon="$1"
work=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill -KILL "$holder" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Nothing here may touch the real save folder.
export HOME="$work/home" XDG_DATA_HOME="$work/xdg/data" XDG_CONFIG_HOME="$work/xdg/config" XDG_STATE_HOME="$work/xdg/state"
default="$XDG_DATA_HOME/salon-idle"

printf '%s\n' '{"do":"store_set","key":"Currency","value":"1234"}' >"$work/set.jsonl"
printf '%s\n' '{"do":"store_set","key":"Currency","value":"999999"}' >"$work/other.jsonl"
"$salon" run "$work/other.jsonl" --data-dir "$work/other" >/dev/null || fail "could not fill the other save"
"$salon" saves export "$work/other.json" --data-dir "$work/other" >/dev/null || fail "could not export the other save"

# Starts `salon run -` with the given options; it owns its folder (lock file
# $1) while it waits for its script on a fifo, written when release() is called.
hold() {
    local lock="$1"
    shift
    rm -f "$work/script"
    mkfifo "$work/script"
    "$salon" run - "$@" <"$work/script" >"$work/holder.out" 2>&1 &
    holder=$!
    exec 3>"$work/script"
    for _ in $(seq 1 1000); do
        [ "$(head -1 "$lock" 2>/dev/null)" = "$holder" ] && return 0
        kill -0 "$holder" 2>/dev/null || fail "the holder ended: $(cat "$work/holder.out")"
        sleep 0.01
    done
    fail "the holder never took $lock"
}
release() {
    cat "$work/set.jsonl" >&3
    exec 3>&-
    wait "$holder" || fail "the holder failed: $(cat "$work/holder.out")"
    holder=
}

# name | the folder it is refused on | salon's arguments (one per line after the first two fields)
refused() {
    local name="$1" folder="$2"
    shift 2
    cp "$folder/save.db" "$work/before.db"
    msg=$("$salon" "$@" 2>&1 3>&-)
    local code=$?
    [ $code -ne 0 ] || fail "$name: ran beside the holder: $msg"
    grep -qF "the folder $folder is in use by process $holder" <<<"$msg" || fail "$name: the message does not name the folder and pid $holder: $msg"
    cmp -s "$work/before.db" "$folder/save.db" || fail "$name: the save changed"
}
allowed() {
    local name="$1"
    shift
    msg=$("$salon" "$@" 2>&1 3>&-) || fail "$name: refused beside the holder: $msg"
}

for folder in "$work/data" "$default"; do
    if [ "$folder" = "$default" ]; then options=(); else options=(--data-dir "$folder"); fi
    "$salon" run "$work/set.jsonl" "${options[@]}" >/dev/null || fail "could not start the save in $folder"
    hold "$folder/salon.lock" "${options[@]}"

    refused "import into $folder" "$folder" saves import "$work/other.json" "${options[@]}"
    refused "import by its full name" "$folder" saves import "$work/other.json" --data-dir "$folder"
    refused "play" "$folder" play --seconds 1 "${options[@]}"
    refused "run" "$folder" run "$work/set.jsonl" --data-dir "$folder"
    refused "sim on the save" "$folder" sim --seconds 1 --data-dir "$folder"

    allowed "list" saves list "${options[@]}"
    grep -q '^Currency  *string  "1234"$' <<<"$msg" || fail "list beside the holder misses the wallet: $msg"
    allowed "export" saves export "$work/during.json" "${options[@]}"
    grep -q '"key":"Currency","type":"string","value":"1234"' "$work/during.json" || fail "the export beside the holder misses the wallet"
    allowed "sim in memory" sim --seconds 1
    allowed "run in memory" run "$work/set.jsonl" --no-save
    allowed "play in memory" play --seconds 1 --no-save
    allowed "another folder" run "$work/set.jsonl" --data-dir "$work/elsewhere"

    release
    allowed "import after the holder quit" saves import "$work/other.json" "${options[@]}"
done

# A holder killed outright leaves the folder free at once.
hold "$work/data/salon.lock" --data-dir "$work/data"
kill -KILL "$holder"
wait "$holder" 2>/dev/null
holder=
exec 3>&-
allowed "import after the holder was killed" saves import "$work/other.json" --data-dir "$work/data"
echo "ok"
