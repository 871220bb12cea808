#!/usr/bin/env bash
# Frame times of the game in its window: salon 0 with every area bought and
# the line full (tests/scenarios-window/full_salon.jsonl), then FRAMES more
# frames at 1280x720, drawn with Mesa's llvmpipe under Xvfb when there is no
# display. Counted frames run unpaced, so the times are our own work per frame
# (events, world, drawing, swap). Prints the median, the 99th percentile and
# the frames per second.
#
#   bench/window_frames.sh [SALON] [FRAMES]      e.g. taskset -c 0,1 bench/window_frames.sh
set -euo pipefail
cd "$(dirname "$0")/.."
salon="${1:-build/release/app/salon}"
frames="${2:-1800}"
[ -x "$salon" ] || { echo "window_frames: no $salon (build the release preset first)" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$salon" "$frames"
fi

export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! "$salon" play --no-save --size 1280x720 --script tests/scenarios-window/full_salon.jsonl \
    --frames "$frames" --frame-stats >"$log" 2>&1; then
    echo "window_frames: salon play failed:" >&2
    tail -20 "$log" >&2
    exit 1
fi
grep -q '"do":"expect","ok":true' "$log" || { echo "window_frames: the salon did not fill" >&2; exit 1; }
grep "^frame stats" "$log"
