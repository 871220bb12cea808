#!/usr/bin/env bash
# A session played in the window, recorded, replays headless to the same state
# hashes: a scripted one (the script walks the player onto a ring, then the
# counted frames run), and, with xdotool, one at the real clock with the
# player walking on the keyboard until the window is closed, which replays
# the same again when shown in a window.
set -u
salon="$1"
scenarios="$2"

source "$(dirname "$0")/window_support.sh" "$@"

replays() { # name
    "$salon" replay "$work/$1.rec" >"$work/$1.replay" 2>&1 ||
        fail "$1: salon replay exited $?: $(tail -5 "$work/$1.replay")"
    grep -q '^end at frame [0-9]*  state hash [0-9a-f]\{16\}$' "$work/$1.replay" ||
        fail "$1: the replay did not reach the session's end: $(tail -5 "$work/$1.replay")"
}

"$salon" play --size 640x360 --data-dir "$work/scripted" --script "$scenarios/short_on_a_ring.jsonl" \
    --frames 90 --record "$work/scripted.rec" >"$work/scripted.out" 2>&1 ||
    fail "scripted: salon play exited $?: $(tail -20 "$work/scripted.out")"
if grep -q '"ok":false' "$work/scripted.out"; then fail "scripted: $(grep '"ok":false' "$work/scripted.out")"; fi
replays scripted
# The script's frames and the 90 counted ones: every window frame is in the replay.
grep -q '^replayed .*: [0-9]* window frames' "$work/scripted.replay" || fail "scripted: no summary"
frames=$(sed -n 's/^end at frame \([0-9]*\) .*/\1/p' "$work/scripted.replay")
[ "$frames" -gt 90 ] || fail "scripted: the replay ended at frame $frames"

command -v xdotool >/dev/null || { echo "ok (the keyboard session skipped: no xdotool)"; exit 0; }
"$salon" play --in-game --size 640x360 --data-dir "$work/keys" --record "$work/keys.rec" >"$work/keys.out" 2>&1 &
pid=$!
window=""
for _ in $(seq 50); do
    window=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { kill "$pid"; fail "keys: the game's window did not appear: $(tail -5 "$work/keys.out")"; }
sleep 1
xdotool windowfocus "$window" keydown d
sleep 0.7
xdotool keyup d keydown s
sleep 0.5
xdotool keyup s
sleep 0.3
kill -TERM "$pid" # the window closes as at its close button
wait "$pid" || fail "keys: salon play exited $?: $(tail -20 "$work/keys.out")"
replays keys
# Shown in a window at the recorded pace, it comes to the same end.
"$salon" replay --window --size 320x180 "$work/keys.rec" >"$work/keys.shown" 2>&1 ||
    fail "keys: salon replay --window exited $?: $(tail -5 "$work/keys.shown")"
[ "$(grep '^end at frame' "$work/keys.shown")" = "$(grep '^end at frame' "$work/keys.replay")" ] ||
    fail "keys: shown in the window the replay ended otherwise: $(tail -3 "$work/keys.shown")"
echo "ok"
