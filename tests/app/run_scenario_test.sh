#!/usr/bin/env bash
# salon run as a script author meets it: exit 0 when all held, 1 after a
# failed expect (with every later line still run), 2 for a malformed line
# (named, nothing run) or a script that cannot be read.
set -u
salon="$1"
data="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf '%s\n' '{"do":"frames","count":1}' '{"do":"expect","store":"GameVersion1","equals":1}' >"$work/good.jsonl"
out=$("$salon" run "$work/good.jsonl" --no-save) || fail "a good script exited non-zero: $out"
[ "$(wc -l <<<"$out")" -eq 2 ] || fail "not one line per command: $out"

printf '%s\n' '{"do":"frames","count":1}' '{"do":"expect","store":"GameVersion1","equals":5}' \
  '{"do":"log","text":"after"}' >"$work/failing.jsonl"
out=$("$salon" run "$work/failing.jsonl" --no-save)
[ $? -eq 1 ] || fail "a failed expect did not exit 1"
grep -q '"line":2,"do":"expect","ok":false,"error":"expected 5, got 1","value":1' <<<"$out" ||
  fail "the failed expect does not show the actual value: $out"
grep -q '"text":"after"' <<<"$out" || fail "the run stopped after the failed expect: $out"

printf '%s\n' '{"do":"log","text":"first"}' '# fine' '{"do":"wiat","seconds":1}' >"$work/typo.jsonl"
out=$("$salon" run "$work/typo.jsonl" --no-save 2>"$work/err")
[ $? -eq 2 ] || fail "a malformed line did not exit 2"
[ -z "$out" ] || fail "a malformed script ran: $out"
grep -qF "$work/typo.jsonl, line 3: unknown command \"wiat\"" "$work/err" || fail "no message names the line: $(cat "$work/err")"

"$salon" run "$work/missing.jsonl" --no-save 2>"$work/err"
[ $? -eq 2 ] || fail "a missing script did not exit 2"
grep -q "missing.jsonl" "$work/err" || fail "no message names the missing script"

out=$(printf '{"do":"frames","count":1}\n{"do":"walk_to","path":"Env0/Spot"}\n' |
  "$salon" run - --no-save --content-dir "$data/walk_content") || fail "walking from standard input failed: $out"
grep -q '"do":"walk_to","ok":true' <<<"$out" || fail "the walk did not arrive: $out"
echo "ok"
