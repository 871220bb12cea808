#!/usr/bin/env bash
# The window tells the player about their save. A damaged save: the notice
# offers the newest good backup, and taking it (Enter, or its button) brings
# the game back on the backup's wallet with the new game backed up first. A
# disk with no room: a red warning stays at the top while saving fails, and
# the play ends non-zero saying what was not stored.
set -u
salon="$1"
png_check="$2"

source "$(dirname "$0")/window_support.sh" "$@"

# A data folder whose save is garbage, with a good backup holding 4321 coins.
damaged() {
    printf '%s\n' '{"do":"store_set","key":"Currency","value":"4321"}' '{"do":"wait","seconds":0.2}' >"$work/set.jsonl"
    "$salon" run "$work/set.jsonl" --data-dir "$1" >/dev/null 2>&1 || fail "could not make a save in $1"
    # The backup's name is its second: the damage must come after it.
    sleep 1.1
    head -c 20000 /dev/zero | tr '\0' 'Z' >"$1/save.db"
    rm -f "$1/save.db-wal" "$1/save.db-shm"
}

# The notice, its restore button drawn green (the colour the notice gives it).
damaged "$work/a"
"$salon" play --in-game --data-dir "$work/a" --frames 200 --screenshot "$work/notice.png" >"$work/a.out" 2>&1 ||
    fail "salon play exited $?: $(tail -5 "$work/a.out")"
grep -qF "is damaged" "$work/a.out" || fail "the damage was not reported: $(tail -5 "$work/a.out")"
"$png_check" "$work/notice.png" --size 1280x720 --region 360 410 560 40 --flat restore 0.10 0.50 0.30 0.06 0.2 ||
    fail "no notice with a restore button in the middle of the screen"

# Enter takes the offer; the game goes on with the backup's wallet.
if command -v xdotool >/dev/null; then
    damaged "$work/b"
    "$salon" play --in-game --data-dir "$work/b" >"$work/b.out" 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 50); do
        window=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { kill "$pid"; fail "the game's window did not appear: $(tail -5 "$work/b.out")"; }
    sleep 4 # the notice comes once the start's cover has faded
    # Held a moment, as a finger does: a tap within one frame is not seen.
    xdotool windowfocus "$window" keydown Return
    sleep 0.2
    xdotool keyup Return
    sleep 1.5
    kill -TERM "$pid"
    wait "$pid" || fail "salon play exited $? after the restore: $(tail -5 "$work/b.out")"
    grep -qF "save: restored the backup save-" "$work/b.out" || fail "no restore was told: $(tail -5 "$work/b.out")"
    wallet=$("$salon" saves list --data-dir "$work/b" | sed -n 's/^Currency  *string  *"\([0-9]*\)"$/\1/p')
    [ -n "$wallet" ] && [ "$wallet" -ge 4321 ] || fail "the game did not come back on the backup's wallet: \"$wallet\""
    ls "$work/b/backups" | grep -c '^save-' | grep -qv '^[012]$' || fail "the new game was not backed up first"
else
    echo "(the restore by key skipped: no xdotool)"
fi

# No room on the disk: the warning at the top, and the play fails at its end.
"$salon" sim --seconds 1 --data-dir "$work/c" >/dev/null 2>&1 || fail "could not make a save"
"$salon" play --in-game --data-dir "$work/c" --disk-free 0 --frames 200 --screenshot "$work/full.png" \
    >"$work/c.out" 2>&1 && fail "the play ended well with nothing saved"
grep -qF "progress not stored" "$work/c.out" || fail "the play does not say what was lost: $(tail -5 "$work/c.out")"
"$png_check" "$work/full.png" --size 1280x720 --region 400 12 480 24 --flat warning 0.62 0.12 0.10 0.08 0.3 ||
    fail "no saving-failed warning at the top of the screen"
echo "ok"
