#!/usr/bin/env bash
# salon saves as a player uses it: export, import into another data folder and
# list the same; every refused import leaves the save file as it was, byte for
# byte; usage errors exit 2.
set -u
salon="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# An export without its first line (which carries the time of the export).
entries() { tail -n +2 "$1"; }
# A listing without its last line (which names the save file).
table() { "$salon" saves list --data-dir "$1" | sed '$d'; }

"$salon" --data-dir "$work/a" --seconds 1 >/dev/null 2>&1 || fail "the game did not run"
printf '%s\n' \
  '{"do":"store_set","key":"Currency","value":"1234"}' \
  '{"do":"store_set","key":"Notes","value":"{\"Level\":2,\"note\":\"tab\\there\"}"}' \
  '{"do":"store_set","key":"0UpData01","value":"{\"currentUpgrade\":1,\"upgrade_Type\":1,\"Machines_Counter_upgrade_Data_Containers\":[]}"}' \
  '{"do":"store_set","key":"Lowest","value":-2147483648}' \
  '{"do":"store_set","key":"Long","value":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}' |
  "$salon" run - --data-dir "$work/a" >/dev/null || fail "could not fill the save"

out=$("$salon" saves list --data-dir "$work/a") || fail "list exited non-zero: $out"
grep -q '^Currency  *string  "1234"$' <<<"$out" || fail "list misses the wallet: $out"
grep -q '^GameVersion1  *int     1$' <<<"$out" || fail "list misses the version: $out"
grep -q 'xxx\.\.\.$' <<<"$out" || fail "list does not cut the long value: $out"
grep -q "keys in $work/a/save.db" <<<"$out" || fail "list does not name the save: $out"

# A key and a value holding terminal commands and a line break are listed escaped, one row each.
printf '%s\n' '{"do":"store_set","key":"\u001b]0;owned\u0007\nfake","value":"\u001b[2Jx"}' |
  "$salon" run - --data-dir "$work/c" >/dev/null || fail "could not store the hostile key"
out=$("$salon" saves list --data-dir "$work/c") || fail "list of the hostile key exited non-zero: $out"
grep -q $'[\x01-\x09\x0b-\x1f\x7f]' <<<"$out" && fail "list printed control bytes: $(od -c <<<"$out" | head)"
grep -qF '\x1b]0;owned\x07\nfake  string  "\x1b[2Jx"' <<<"$out" || fail "the hostile key is not shown escaped: $out"
[ "$(wc -l <<<"$out")" -eq 3 ] || fail "the hostile key took more than its row: $out"

out=$("$salon" saves export "$work/a.json" --data-dir "$work/a") || fail "export exited non-zero: $out"
grep -q "exported" <<<"$out" || fail "export says nothing: $out"
head -1 "$work/a.json" | grep -q '^{"format":"salon-save","version":1,"exported":"[0-9T:Z-]*","entries":\[$' ||
  fail "the export's head is wrong: $(head -1 "$work/a.json")"

out=$("$salon" saves import "$work/a.json" --data-dir "$work/b") || fail "import exited non-zero: $out"
grep -q "imported" <<<"$out" || fail "import says nothing: $out"
[ "$(table "$work/a")" = "$(table "$work/b")" ] || fail "the imported save lists differently"
"$salon" saves export "$work/b.json" --data-dir "$work/b" >/dev/null || fail "second export failed"
[ "$(entries "$work/a.json")" = "$(entries "$work/b.json")" ] || fail "the round trip changed entries"

# Refused imports: each leaves every byte of the save as it was.
cp "$work/b/save.db" "$work/before.db"
head='{"format":"salon-save","version":1,"exported":"x","entries":'
refuse() { # name, file text, part of the message
  printf '%s' "$2" >"$work/$1.json"
  msg=$("$salon" saves import "$work/$1.json" --data-dir "$work/b" 2>&1) && fail "$1: the import was taken"
  grep -qF "$work/$1.json" <<<"$msg" || fail "$1: the message does not name the file: $msg"
  grep -qF "$3" <<<"$msg" || fail "$1: the message does not say \"$3\": $msg"
  cmp -s "$work/before.db" "$work/b/save.db" || fail "$1: the save changed"
}
refuse not_json 'salon' 'not JSON'
refuse wrong_format '{"format":"zip","version":1,"entries":[]}' '"format" is "zip"'
refuse new_version '{"format":"salon-save","version":9,"entries":[]}' 'unknown version 9'
refuse no_value "$head"'[{"key":"a","type":"int"}]}' 'has no "value"'
refuse wrong_type "$head"'[{"key":"a","type":"int","value":"7"}]}' 'needs a whole number'
refuse too_big "$head"'[{"key":"a","type":"int","value":4294967296}]}' '4294967296'
refuse duplicate "$head"'[{"key":"a","type":"int","value":1},{"key":"a","type":"int","value":2}]}' 'appears twice'
refuse huge_number "$head"'[{"key":"a","type":"int","value":1e400}]}' 'number out of range'
refuse too_deep "$head"'[{"key":"a","type":"int","value":'"$(printf '[%.0s' $(seq 100000))"'}]}' 'nested deeper than 256'
# An upgrade document the game could not read would stop nothing at import
# but lose the levels at play: refused by its key.
refuse upgrade_document "$head"'[{"key":"0Player_Employ_UpData10","type":"string","value":"{\"currentUpgrade\":1e400,\"upgrade_Data_Containers\":[]}"}]}' 'entry 1 ("0Player_Employ_UpData10"): the game cannot read this upgrade document: parse error at line 1, column 23: number out of range'
# A good import halfway through a bad file: still nothing taken.
refuse late_error "$head"'[{"key":"Currency","type":"string","value":"999999"},{"key":"b","type":"bool","value":true}]}' '"type" is "bool"'
[ "$(table "$work/a")" = "$(table "$work/b")" ] || fail "a refused import changed the listing"

"$salon" saves import "$work/none.json" --data-dir "$work/b" >/dev/null 2>&1 && fail "a missing file was imported"
"$salon" saves wipe --data-dir "$work/b" >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown saves subcommand did not exit 2"
"$salon" saves list --no-save >/dev/null 2>&1
[ $? -eq 2 ] || fail "saves list --no-save did not exit 2"
echo "ok"
