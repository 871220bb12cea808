#!/usr/bin/env bash
# salon play in a real window, on fresh data folders: the first start, a salon
# with every area bought and customers seated (a scenario run in the window),
# and the pause menu open. Each screenshot must be a real picture with the
# colours of what it shows. Without a display it starts its own Xvfb.
set -u
salon="$1"
png_check="$2"
scenarios="$3"

source "$(dirname "$0")/window_support.sh" "$@"

# Palette (linear RGB) and how much of the frame each must cover at least.
floor="0.93 0.89 0.82"
chair_blue="0.20 0.45 0.90"
background="0.47 0.66 0.36" # the grass round the salon
pavement="0.76 0.74 0.70"   # the pavement in front of it
panel="0.125 0.118 0.11"

run() { # name, then salon's arguments
    local name="$1"
    shift
    "$salon" play --in-game --size 1280x720 --screenshot "$work/$name.png" "$@" >"$work/$name.out" 2>&1 ||
        fail "$name: salon play exited $?: $(tail -20 "$work/$name.out")"
    [ -s "$work/$name.png" ] || fail "$name: no screenshot written"
}
check() { # name, then png_check's checks
    local name="$1"
    shift
    "$png_check" "$work/$name.png" --size 1280x720 --min-colours 300 "$@" || fail "$name: the picture is wrong"
}

# (a) The first start, once the cover is gone (2 s): the salon's floor under the camera, the pavement in front.
run first_start --data-dir "$work/a" --frames 150
# Close on the player at a first start, the world round the salon is the pavement and the street.
check first_start --flat floor $floor 0.03 0.10 --flat pavement $pavement 0.03 0.04
[ -f "$work/a/save.db" ] || fail "first_start: the game kept no save in its data folder"

# (b) Every area bought and customers seated: the cutting chairs' blue, lit.
run busy_salon --data-dir "$work/b" --script "$scenarios/full_salon.jsonl" --frames 2
grep -q '"do":"expect","ok":true' "$work/busy_salon.out" || fail "busy_salon: the script's expect did not run"
check busy_salon --flat floor $floor 0.03 0.05 --lit chair-blue $chair_blue 0.08 0.002

# (c) The pause menu over the game, once the first start's cover is gone: its
# dark panel, and the world held still behind it (the run ends after its frames
# with the menu still open).
run panel --data-dir "$work/c" --script "$scenarios/cover_gone.jsonl" --frames 10 --pause
check panel --flat panel $panel 0.05 0.005

# Closing the window (SIGTERM arrives as SDL's quit, as the close button does)
# ends the play cleanly: exit 0, the store closed and readable.
"$salon" play --in-game --data-dir "$work/d" >"$work/quit.out" 2>&1 &
pid=$!
for _ in $(seq 100); do
    [ -f "$work/d/save.db" ] && break
    sleep 0.1
done
sleep 1
kill -TERM "$pid"
wait "$pid" || fail "closing the window exited $?: $(tail -20 "$work/quit.out")"
[ ! -s "$work/d/save.db-wal" ] || fail "the store was not closed (its write-ahead log is left)"
"$salon" saves list --data-dir "$work/d" | grep -q "GameVersion1" || fail "the save does not hold the game's keys"

# A frame count and a screenshot come back the same for the same start.
run first_start_again --data-dir "$work/a2" --frames 150
cmp -s "$work/first_start.png" "$work/first_start_again.png" || fail "the same 150 frames drew different pictures"
echo "ok"
