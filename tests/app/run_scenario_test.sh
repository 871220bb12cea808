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

# Only a file (or a pipe) is a script: anything else is refused, named, with why.
mkdir "$work/folder.jsonl"
refused() { # script, part of the message
  out=$("$salon" run "$1" --no-save 2>"$work/err")
  [ $? -eq 2 ] || fail "$1 did not exit 2"
  [ -z "$out" ] || fail "$1 ran: $out"
  grep -qF "salon run: cannot read $1: $2; nothing was run" "$work/err" || fail "$1: $(cat "$work/err")"
}
refused "$work/folder.jsonl" "it is a folder, not a script file"
refused /dev/null "it is a device, not a script file"
refused "$work/missing.jsonl" "No such file or directory"
out=$("$salon" run <(printf '{"do":"log","text":"piped"}\n') --no-save) || fail "a piped script failed: $out"
grep -q '"text":"piped"' <<<"$out" || fail "the piped script did not run: $out"

# A wait of days is a typo: refused before anything runs.
printf '%s\n' '{"do":"log","text":"first"}' '{"do":"wait","seconds":1e15}' >"$work/days.jsonl"
out=$("$salon" run "$work/days.jsonl" --no-save 2>"$work/err")
[ $? -eq 2 ] || fail "a wait of days did not exit 2"
[ -z "$out" ] || fail "a script with a wait of days ran: $out"
grep -qF "days.jsonl, line 2: \"seconds\" of \"wait\" must be at most 86400" "$work/err" ||
  fail "the wait of days is not named: $(cat "$work/err")"

out=$(printf '{"do":"frames","count":1}\n{"do":"walk_to","path":"Env0/Spot"}\n' |
  "$salon" run - --no-save --content-dir "$data/walk_content") || fail "walking from standard input failed: $out"
grep -q '"do":"walk_to","ok":true' <<<"$out" || fail "the walk did not arrive: $out"
echo "ok"
