#!/usr/bin/env bash
# The salon executable as a player starts it: a good run exits 0 and reports,
# bad content exits non-zero naming the file, object and field, a damaged save
# is moved aside and the game still starts.
set -u
salon="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$("$salon" --data-dir "$work/ok" --seconds 1 2>&1) || fail "a normal run exited non-zero: $out"
grep -q "ran           60 frames" <<<"$out" || fail "the report misses the frame count: $out"
[ -f "$work/ok/save.db" ] || fail "no save file was written"

out=$("$salon" --no-save --content-dir "$data/bad_content" --seconds 1 2>&1) && fail "bad content exited 0"
grep -q "Gameplay.json: GameManager: GameManager.is_Started" <<<"$out" || fail "no message names the bad field: $out"
grep -q "NoSuchComponent" <<<"$out" || fail "no message names the unknown component: $out"

mkdir -p "$work/damaged"
printf 'this is not a database, just some bytes' >"$work/damaged/save.db"
out=$("$salon" --data-dir "$work/damaged" --seconds 1 2>&1) || fail "a damaged save stopped the game: $out"
ls "$work/damaged" | grep -q "save.db.damaged-" || fail "the damaged save was not moved aside"
cmp -s "$work/damaged"/save.db.damaged-* <(printf 'this is not a database, just some bytes') || fail "the moved file changed"

out=$("$salon" --seconds fast 2>&1) && fail "a bad option value exited 0"
grep -q -- "--seconds" <<<"$out" || fail "the message does not name the option: $out"
# A simulation's report also goes to DIR/report.json, made when missing, with the printed figures.
out=$("$salon" sim --seconds 40 --report "$work/reports/new" 2>&1) || fail "sim --report exited non-zero: $out"
report="$work/reports/new/report.json"
[ -f "$report" ] || fail "no report.json was written"
hash=$(sed -n 's/^  state hash    //p' <<<"$out")
grep -q "\"stateHash\": \"$hash\"" "$report" || fail "report.json misses the state hash $hash: $(cat "$report")"
grep -q '"seed": 1' "$report" || fail "report.json misses the seed"
grep -q '"kind": "environment"' "$report" || fail "report.json misses the purchases"
touch "$work/plain-file"
out=$("$salon" sim --seconds 1 --report "$work/plain-file/r" 2>&1) && fail "an unwritable report folder exited 0"
grep -q "plain-file/r" <<<"$out" || fail "the message does not name the report folder: $out"
grep -q "ran " <<<"$out" && fail "the game ran before the report folder was found unwritable: $out"

out=$("$salon" sim --seconds 1 --profile lazy 2>&1) && fail "an unknown profile exited 0"
grep -q 'unknown bot profile "lazy"' <<<"$out" || fail "the message does not name the profile: $out"
grep -q "detour" <<<"$out" && grep -q "greedy" <<<"$out" || fail "the message does not list the known profiles: $out"
out=$("$salon" sim --seconds 1 --profile detour 2>&1) || fail "the detour profile exited non-zero: $out"
grep -q "bot           salon (detour)" <<<"$out" || fail "the report does not name the profile: $out"
echo "ok"
