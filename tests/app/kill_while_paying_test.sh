#!/usr/bin/env bash
# A kill at any moment while the player pays for lock areas loses no money:
# after each SIGKILL the save on disk holds wallet + paid = the starting amount.
# Each round starts a fresh save, walks onto the first three areas of salon 0 in
# turn and is killed a random moment after arriving on one of them.
set -u
salon="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

start=1000
# key and price of each area the script pays for
areas="0Remaining_Priceenvironment1:10 0Remaining_Pricecounter1:20 0Remaining_PriceCuttingChairs1:20"

cat >"$work/pay.jsonl" <<JSON
{"do":"store_set","key":"0Entered_1stTime","value":1}
{"do":"store_set","key":"Currency","value":"$start"}
{"do":"frames","count":1}
{"do":"log","text":"paying"}
{"do":"walk_to","path":"Env0/Areas/Entrance"}
{"do":"wait","seconds":1}
{"do":"walk_to","path":"Env0/Areas/Counter"}
{"do":"wait","seconds":1}
{"do":"walk_to","path":"Env0/Areas/Cut1"}
{"do":"wait","seconds":1}
{"do":"log","text":"paid"}
JSON

# The whole run uninterrupted: every area bought, the wallet down by the sum.
"$salon" run "$work/pay.jsonl" --data-dir "$work/full" >"$work/full.out" 2>&1 || fail "the paying script failed: $(cat "$work/full.out")"
grep -q '"text":"paid"' "$work/full.out" || fail "the script did not finish: $(cat "$work/full.out")"

value() { # key file -> the stored value, without quotes; empty when absent
    awk -v k="$1" '$1 == k { v = $3; gsub(/"/, "", v); print v }' "$2"
}

check() { # data dir, round name -> prints how much was paid
    "$salon" saves list --data-dir "$1" >"$1.keys" 2>/dev/null || fail "$2: saves list failed"
    local wallet paid=0 partial=0
    wallet=$(value Currency "$1.keys")
    [ -n "$wallet" ] || wallet=$start
    for a in $areas; do
        local key=${a%%:*} price=${a##*:} left
        left=$(value "$key" "$1.keys")
        [ -n "$left" ] || left=$price
        [ "$left" -ge 0 ] && [ "$left" -le "$price" ] || fail "$2: $key is $left, outside 0..$price"
        paid=$((paid + price - left))
        if [ "$left" -gt 0 ] && [ "$left" -lt "$price" ]; then partial=1; fi
    done
    [ $((wallet + paid)) -eq $start ] ||
        fail "$2: wallet $wallet + paid $paid is not $start; keys: $(grep -E 'Currency|Remaining' "$1.keys")"
    echo "$paid $partial"
}

read -r paid _ <<<"$(check "$work/full" "uninterrupted run")"
[ "$paid" -eq 50 ] || fail "the uninterrupted run paid $paid, not 50"

midway=0
for round in $(seq 1 12); do
    dir="$work/kill$round"
    "$salon" run "$work/pay.jsonl" --data-dir "$dir" >"$dir.out" 2>&1 &
    pid=$!
    # wait until the player arrives on a random one of the areas, then kill
    # after a short random delay: the payment runs in the frames right after
    want=$((RANDOM % 3 + 1))
    for _ in $(seq 1 500); do
        [ "$(grep -c '"do":"walk_to"' "$dir.out" 2>/dev/null)" -ge $want ] && break
        kill -0 $pid 2>/dev/null || break
        sleep 0.001
    done
    sleep "0.00$((RANDOM % 8))"
    kill -KILL $pid 2>/dev/null
    wait $pid 2>/dev/null
    [ -d "$dir" ] || continue # killed before the save existed: nothing to check
    read -r _ partial <<<"$(check "$dir" "round $round")" || exit 1
    midway=$((midway + partial))
done
echo "ok ($midway of 12 kills landed with an area part paid)"
