#!/usr/bin/env bash
# A save file the game cannot use, as the player meets it: saves list and
# export say what is wrong and leave it be; the game (or an import) moves it
# aside intact under a name that says why, says so, and starts a new save,
# after which every command works again. An empty --data-dir is refused.
set -u
salon="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export HOME="$work/home" XDG_DATA_HOME="$work/xdg/data" XDG_CONFIG_HOME="$work/xdg/config" XDG_STATE_HOME="$work/xdg/state"

printf '%s\n' '{"do":"store_set","key":"Currency","value":"1234"}' >"$work/set.jsonl"
"$salon" run "$work/set.jsonl" --data-dir "$work/good" >/dev/null || fail "could not make a save"
"$salon" saves export "$work/good.json" --data-dir "$work/good" >/dev/null || fail "could not export the save"

# Bytes at an offset of a copy of the good save.
patched() { # folder, offset, bytes as printf escapes
    mkdir -p "$1"
    cp "$work/good/save.db" "$1/save.db"
    printf "$3" | dd of="$1/save.db" bs=1 seek="$2" conv=notrunc status=none
}

# name | offset | bytes | what the file is called aside | what the message says
cases=(
    "schema_format|47|\x05|damaged|unsupported file format"
    "write_version|18|\x03|damaged|file format version"
    "page_size|16|\x00\x00|damaged|not a database"
    "other_application|68|GPKG|not-ours|another program's database"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name offset bytes aside says <<<"$c"
    for how in game import; do
        dir="$work/$name-$how"
        patched "$dir" "$offset" "$bytes"
        cp "$dir/save.db" "$work/bad.db"

        for look in "saves list" "saves export $work/out.json"; do
            # shellcheck disable=SC2086 # the words of the command
            msg=$("$salon" $look --data-dir "$dir" 2>&1) && fail "$name: $look took the file: $msg"
            grep -qF "$dir/save.db" <<<"$msg" || fail "$name: $look does not name the file: $msg"
            grep -qF "$says" <<<"$msg" || fail "$name: $look does not say \"$says\": $msg"
            cmp -s "$work/bad.db" "$dir/save.db" || fail "$name: $look changed the file"
        done

        if [ "$how" = game ]; then
            msg=$("$salon" --data-dir "$dir" --seconds 1 2>&1) || fail "$name: the game did not start: $msg"
        else
            msg=$("$salon" saves import "$work/good.json" --data-dir "$dir" 2>&1) || fail "$name: import failed: $msg"
        fi
        moved=$(ls "$dir" | grep "^save.db.$aside-[0-9-]*$") || fail "$name: $how set nothing aside as $aside: $(ls "$dir")"
        cmp -s "$work/bad.db" "$dir/$moved" || fail "$name: the file set aside differs from the one found"
        grep -qF "$dir/$moved" <<<"$msg" || fail "$name: $how does not name where the file went: $msg"
        grep -qF "$says" <<<"$msg" || fail "$name: $how does not say \"$says\": $msg"
        "$salon" saves list --data-dir "$dir" >/dev/null || fail "$name: list fails after $how"
        "$salon" --data-dir "$dir" --seconds 1 >/dev/null 2>&1 || fail "$name: the game fails after $how"
    done
done

# An empty folder name is not the player's own save folder.
for command in "saves list" "saves import $work/good.json" "play --seconds 1" "run $work/set.jsonl"; do
    # shellcheck disable=SC2086
    msg=$("$salon" $command --data-dir "" 2>&1)
    [ $? -eq 2 ] || fail "$command --data-dir \"\" did not exit 2: $msg"
    grep -qF -- "--data-dir takes a folder" <<<"$msg" || fail "$command --data-dir \"\": $msg"
done
[ ! -e "$XDG_DATA_HOME" ] || fail "an empty --data-dir wrote into the default folder"
echo "ok"
