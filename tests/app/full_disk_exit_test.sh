#!/usr/bin/env bash
# Saving on a disk with no room left, as the player's commands meet it: the
# game plays on, and when the progress could still not be stored by the end,
# sim, run and headless play each exit non-zero naming what was not stored.
# With room, the same runs end well and keep the progress.
set -u
salon="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export HOME="$work/home" XDG_DATA_HOME="$work/xdg/data" XDG_CONFIG_HOME="$work/xdg/config" XDG_STATE_HOME="$work/xdg/state"

printf '%s\n' '{"do":"wait","seconds":2}' >"$work/earn.jsonl"

# command | its arguments | a change it makes that the message must name
# (the bot earns in a minute; every start counts the sessions)
cases=(
    "sim|sim --seconds 60|the wallet \"Currency\" = "
    "run|run $work/earn.jsonl|\"SDKsessionNumber\" = "
    "play|play --seconds 20|\"SDKsessionNumber\" = "
)
for c in "${cases[@]}"; do
    IFS='|' read -r name args names <<<"$c"
    dir="$work/$name"
    # A save made while there was room: its log is gone after a clean exit,
    # so every later write needs room the disk no longer has.
    "$salon" sim --seconds 1 --data-dir "$dir" >/dev/null 2>&1 || fail "$name: could not make a save"
    before=$(cksum <"$dir/save.db")
    # shellcheck disable=SC2086 # the words of the command
    msg=$("$salon" $args --data-dir "$dir" --disk-free 0 2>&1 >/dev/null)
    code=$?
    [ "$code" -ne 0 ] || fail "$name: exited 0 with progress unstored: $msg"
    grep -qF "error: salon $name: progress not stored in $dir/save.db" <<<"$msg" ||
        fail "$name: does not say what was not stored: $msg"
    grep -qF "database or disk is full" <<<"$msg" || fail "$name: does not say why: $msg"
    grep -qF "$names" <<<"$msg" || fail "$name: does not name $names: $msg"
    [ "$before" = "$(cksum <"$dir/save.db")" ] || fail "$name: the save changed although nothing could be written"
    grep -qF "progress not stored" "$dir/reports.log" || fail "$name: the report file does not have it"

    # Room again: the same run stores its progress and ends well.
    # shellcheck disable=SC2086
    msg=$("$salon" $args --data-dir "$dir" --disk-free 4M 2>&1 >/dev/null) || fail "$name: failed with room: $msg"
    [ "$before" != "$(cksum <"$dir/save.db")" ] || fail "$name: with room, nothing of the run was stored"
    grep -qF "progress not stored" <<<"$msg" && fail "$name: with room, still says progress was lost: $msg"
done

# A size the option cannot take is refused with the usual message.
msg=$("$salon" sim --disk-free 12Q 2>&1) && fail "--disk-free 12Q was taken"
grep -qF -- '--disk-free takes a number of bytes' <<<"$msg" || fail "bad --disk-free message: $msg"
msg=$("$salon" saves list --disk-free 1M 2>&1) && fail "saves list took --disk-free"
echo "ok"
