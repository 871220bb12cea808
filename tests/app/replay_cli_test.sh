#!/usr/bin/env bash
# salon play --seconds --record, then salon replay: the replay ends on the
# state hash the play reported, on a fresh game and on a save played before;
# files that are no recording are refused with exit 2.
set -u
salon="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

played_hash() { sed -n 's/^  state hash    \([0-9a-f]*\)$/\1/p' "$1"; }
replayed_hash() { sed -n 's/^end at frame [0-9]*  state hash \([0-9a-f]*\)$/\1/p' "$1"; }

check() { # name, play options...
    local name="$1"
    shift
    "$salon" play "$@" --record "$work/$name.rec" >"$work/$name.play" 2>"$work/$name.err" ||
        fail "$name: salon play exited $?: $(tail -5 "$work/$name.err")"
    "$salon" replay "$work/$name.rec" >"$work/$name.replay" 2>"$work/$name.rerr" ||
        fail "$name: salon replay exited $?: $(tail -5 "$work/$name.rerr")"
    local a b
    a=$(played_hash "$work/$name.play")
    b=$(replayed_hash "$work/$name.replay")
    [ -n "$a" ] && [ "$a" = "$b" ] || fail "$name: played to $a, replayed to $b"
}

check fresh --no-save --seconds 15 --seed 3
# A second play on the same folder starts from what the first one saved.
"$salon" play --data-dir "$work/d" --seconds 20 >/dev/null 2>&1 || fail "the first play on the folder failed"
check saved --data-dir "$work/d" --seconds 12 --seed 5

echo "not a recording" >"$work/text.rec"
"$salon" replay "$work/text.rec" >/dev/null 2>"$work/text.err"
[ $? -eq 2 ] || fail "a text file was not refused with exit 2"
grep -q "text.rec is not a salon recording" "$work/text.err" || fail "text: $(cat "$work/text.err")"
"$salon" replay "$work/none.rec" >/dev/null 2>"$work/none.err"
[ $? -eq 2 ] || fail "a missing file was not refused with exit 2"
grep -q "none.rec: no such file" "$work/none.err" || fail "none: $(cat "$work/none.err")"
echo "ok"
