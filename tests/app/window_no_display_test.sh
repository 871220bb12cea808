#!/usr/bin/env bash
# salon play with no display to open a window on: a clear message naming the
# reason and pointing at salon sim, exit code 3, no crash; the headless
# commands still run.
set -u
salon="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$salon" play --data-dir "$work" --frames 1 2>&1)
code=$?
[ "$code" -eq 3 ] || fail "exit code $code, wanted 3: $out"
grep -q "could not open a display" <<<"$out" || fail "the message does not say the display is missing: $out"
grep -q "DISPLAY" <<<"$out" || fail "the message does not name the reason: $out"
grep -q "salon sim" <<<"$out" || fail "the message does not point at salon sim: $out"

# Without XDG_RUNTIME_DIR either (a bare session): the message comes first,
# with no lines of a display library's own before it.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "$salon" play --data-dir "$work" --frames 1 2>&1)
code=$?
[ "$code" -eq 3 ] || fail "without XDG_RUNTIME_DIR: exit code $code, wanted 3: $out"
head -1 <<<"$out" | grep -q "^salon play: could not open a display" ||
    fail "without XDG_RUNTIME_DIR: the message is not the first line: $out"
! grep -q "XDG_RUNTIME_DIR is invalid" <<<"$out" || fail "a library's complaint comes before the message: $out"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$salon" sim --seconds 1 2>&1) || fail "salon sim needs no display: $out"
echo "ok"
