#!/usr/bin/env bash
# cmake --install into a temporary prefix: the game, its content, the desktop
# entry, icon, AppStream metadata and manual page land in their standard
# places, and the installed game plays headless from there, with the build
# tree's content out of its way.
set -u
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.out" 2>&1 ||
    fail "cmake --install failed: $(tail -20 "$work/install.out")"
p="$work/prefix"
id=app.salonidle.SalonIdle
for f in bin/salon share/salon-idle/content/scenes/Gameplay.json share/applications/$id.desktop \
    share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml; do
    [ -e "$p/$f" ] || fail "not installed: $f"
done
if command -v help2man >/dev/null; then
    [ -s "$p/share/man/man6/salon.6" ] || fail "no manual page in share/man/man6"
    grep -q "game seconds to play" "$p/share/man/man6/salon.6" || fail "the manual page does not hold the --help text"
fi
grep -q "^Exec=salon play" "$p/share/applications/$id.desktop" || fail "the desktop entry does not start salon play"
grep -q "^Icon=$id$" "$p/share/applications/$id.desktop" || fail "the desktop entry names another icon"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" >"$work/appstream.out" 2>&1 ||
        fail "the AppStream metadata is not valid: $(cat "$work/appstream.out")"
fi

# Started from its prefix, with a content folder that is not there as its
# built-in one would be, it finds the installed content.
out=$(cd "$work" && env -u SALON_CONTENT_DIR "$p/bin/salon" sim --seconds 5 2>&1) ||
    fail "the installed game did not play: $out"
grep -q "ran *300 frames" <<<"$out" || fail "the installed game's report is not a run's: $out"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$p/bin/salon" play --data-dir "$work/data" --seconds 2 2>&1) ||
    fail "the installed game did not play headless: $out"
# And it is the installed content it reads: a broken scene there is named.
echo "{" >"$p/share/salon-idle/content/scenes/Gameplay.json"
out=$(cd "$work" && env -u SALON_CONTENT_DIR "$p/bin/salon" sim --seconds 1 2>&1) &&
    fail "the installed game played with its installed scene broken: it reads another content folder"
grep -q "share/salon-idle/content" <<<"$out" || fail "the error does not name the installed content: $out"
echo "ok"
