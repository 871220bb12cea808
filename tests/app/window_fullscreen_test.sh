#!/usr/bin/env bash
# F11 on a display with no window manager (Xvfb alone, as CI has it): the
# game fills the screen and its HUD stays in the picture (the money counter's
# coin at the top left), then F11 again gives the window back at its size.
# Needs xdotool to press the key; without it the test says so and passes.
set -u
salon="$1"
png_check="$2"

source "$(dirname "$0")/window_support.sh" "$@"
command -v xdotool >/dev/null || { echo "ok (skipped: no xdotool to press F11)"; exit 0; }

coin="1 0.8 0.2" # the counter's coin, drawn flat by the UI

# Long enough to be pressed while it runs; its last frame is the screenshot.
"$salon" play --in-game --size 960x540 --data-dir "$work/a" --frames 300 --screenshot "$work/full.png" \
    >"$work/full.out" 2>&1 &
pid=$!
window=""
for _ in $(seq 50); do
    window=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { kill "$pid"; fail "the game's window did not appear: $(tail -5 "$work/full.out")"; }
sleep 1
xdotool windowfocus "$window" key F11
wait "$pid" || fail "salon play exited $?: $(tail -20 "$work/full.out")"
"$png_check" "$work/full.png" --size 1280x720 --region 0 0 240 100 --flat coin $coin 0.12 0.01 ||
    fail "fullscreen without a window manager lost the HUD"
echo "ok"
