# Sourced by the window tests after their arguments are read: a display (their
# own Xvfb when there is none, by running the test again under xvfb-run), a
# scratch folder removed at exit, and fail().
# usage: source window_support.sh "$@"
if [ -z "${DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "FAIL: no DISPLAY and no xvfb-run to make one"; exit 1; }
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
