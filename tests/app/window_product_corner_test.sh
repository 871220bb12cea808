#!/usr/bin/env bash
# salon play in a real window: salon 1's product corner busy (a scenario run in
# the window). The screenshot must show the drive-thru road, the kraft boxes
# and the attendant's green uniform. Without a display it starts its own Xvfb.
set -u
salon="$1"
png_check="$2"
scenarios="$3"

source "$(dirname "$0")/window_support.sh" "$@"

# Palette (linear RGB), as the content gives it.
road="0.33 0.34 0.36"
kraft="0.78 0.60 0.40"
attendant="0.15 0.55 0.45"

"$salon" play --size 1280x720 --screenshot "$work/corner.png" --data-dir "$work/a" \
    --script "$scenarios/product_corner.jsonl" --frames 2 >"$work/corner.out" 2>&1 ||
    fail "salon play exited $?: $(tail -20 "$work/corner.out")"
[ -s "$work/corner.png" ] || fail "no screenshot written"
grep -q '"do":"expect","ok":true' "$work/corner.out" || fail "the script's expect did not run"
"$png_check" "$work/corner.png" --size 1280x720 --min-colours 300 --flat road $road 0.03 0.02 \
    --lit boxes $kraft 0.1 0.0005 --lit attendant $attendant 0.1 0.0002 ||
    fail "the picture is wrong"
echo "ok"
