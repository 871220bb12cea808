#!/usr/bin/env bash
# salon play in a real window on a fresh data folder begins at the splash and
# comes to the main menu's privacy notice by itself (consent given on the command line, so its
# form does not cover the notice): its dark panel and green
# Accept button are on the screen, and nothing is loaded before Accept.
set -u
salon="$1"
png_check="$2"

source "$(dirname "$0")/window_support.sh" "$@"

panel="0.086 0.118 0.184"
accept="0.20 0.65 0.30"

# 12 s of counted frames: past the splash's longest wait (10 s).
"$salon" play --size 1280x720 --data-dir "$work/a" --consent allow --frames 720 --screenshot "$work/menu.png" \
    >"$work/menu.out" 2>&1 || fail "salon play exited $?: $(tail -20 "$work/menu.out")"
"$png_check" "$work/menu.png" --size 1280x720 --min-colours 100 \
    --flat panel $panel 0.03 0.15 --flat accept $accept 0.03 0.01 || fail "the privacy notice is not shown"
keys=$("$salon" saves list --data-dir "$work/a")
grep -q "GameVersion1" <<<"$keys" && fail "the game scene loaded before Accept: $keys"
grep -q "Privacy" <<<"$keys" && fail "the notice was accepted by itself: $keys"
echo "ok"
