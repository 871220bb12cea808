#!/usr/bin/env bash
# What a paying ring tells the player, as the window draws it: the yellow
# "stand still" hint while the player walks on a ring, and the price in red
# when the player stops on a ring the wallet cannot pay (and then no hint);
# and the player drawn over the ring, its lock icon and price, not under them.
# Without a display it starts its own Xvfb.
set -u
salon="$1"
png_check="$2"
scenarios="$3"

source "$(dirname "$0")/window_support.sh" "$@"

# The hint's and the refused price's colours (the UI draws them as they are).
hint="1 0.9 0.35"
refused="0.95 0.22 0.18"
hair="0.35 0.22 0.12" # the player's

run() { # name, script
    "$salon" play --size 1280x720 --data-dir "$work/$1" --script "$scenarios/$2" --frames 1 \
        --screenshot "$work/$1.png" >"$work/$1.out" 2>&1 ||
        fail "$1: salon play exited $?: $(tail -20 "$work/$1.out")"
    [ -s "$work/$1.png" ] || fail "$1: no screenshot written"
    if grep -q '"ok":false' "$work/$1.out"; then fail "$1: $(grep '"ok":false' "$work/$1.out")"; fi
    grep -q '"do":"expect","ok":true' "$work/$1.out" || fail "$1: the script's expects did not run"
}
has() { # name, colour name, r g b: the colour covers a few hundred pixels
    local name="$1" colour="$2"
    shift 2
    "$png_check" "$work/$name.png" --size 1280x720 --flat "$colour" "$@" 0.08 0.0001 ||
        fail "$name: no $colour on the screen"
}
lacks() { # name, colour name, r g b
    local name="$1" colour="$2"
    shift 2
    "$png_check" "$work/$name.png" --size 1280x720 --flat "$colour" "$@" 0.08 0.0001 >/dev/null
    [ $? -eq 1 ] || fail "$name: $colour is on the screen"
}

run walking stand_still_hint.jsonl
has walking hint $hint
lacks walking refused $refused
# The camera keeps the player a little below the middle of the frame, its head
# where the ring's lock icon is: the hair shows there (under the icon, none does).
"$png_check" "$work/walking.png" --size 1280x720 --region 620 398 40 34 --flat hair $hair 0.12 0.1 ||
    fail "walking: the player is hidden under the ring it stands on"

run refused short_on_a_ring.jsonl
has refused refused $refused
lacks refused hint $hint
echo "ok"
