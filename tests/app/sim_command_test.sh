#!/usr/bin/env bash
# salon sim as a designer runs it: a batch's seeds report what each does
# alone, the report folder holds the JSON, the CSV and the page, the game's log
# stays out of the report, and a pacing check names each target missed.
set -u
salon="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Alone, each seed; then the three at once.
for s in 1 2 3; do
    "$salon" sim --seconds 130 --seed "$s" >"$work/alone$s.txt" 2>"$work/alone$s.err" || fail "seed $s alone exited non-zero"
done
out=$("$salon" sim --seconds 130 --seeds 1-3 --jobs 3 --report "$work/report" 2>"$work/batch.err") ||
    fail "the batch exited non-zero: $(cat "$work/batch.err")"
for s in 1 2 3; do
    hash=$(sed -n 's/^  state hash    //p' "$work/alone$s.txt")
    grep -Eq "seed $s +state hash $hash" <<<"$out" || fail "seed $s in the batch does not end on its hash $hash: $out"
done
grep -q "purchases (time over the seeds" <<<"$out" || fail "no purchase spread in the summary: $out"
grep -q "walls (no purchase possible" <<<"$out" || fail "no walls in the summary: $out"
for f in report.json purchases.csv money.csv report.html; do
    [ -s "$work/report/$f" ] || fail "the report folder misses $f"
done
grep -q '"summary"' "$work/report/report.json" || fail "report.json misses the summary"
[ "$(grep -c '"stateHash"' "$work/report/report.json")" = 3 ] || fail "report.json does not hold the three seeds"
grep -q '^seed,salon,time,purchase,price$' "$work/report/purchases.csv" || fail "purchases.csv has no header"
grep -q '^1,0,7.87,environment 1,10$' "$work/report/purchases.csv" || fail "purchases.csv misses seed 1's first purchase"
grep -q '<svg' "$work/report/report.html" || fail "the page has no chart"

# The game's log lines (staff are hired by then) never reach the report; --verbose shows them on standard error.
grep -q "Agent speed" "$work/alone1.txt" "$work/alone1.err" && fail "the game's log reached the output without --verbose"
"$salon" sim --seconds 130 --verbose >"$work/verbose.txt" 2>"$work/verbose.err" || fail "--verbose exited non-zero"
grep -q "Agent speed" "$work/verbose.err" || fail "--verbose shows no log lines on standard error"
grep -q "Agent speed" "$work/verbose.txt" && fail "--verbose put log lines into the report"
cmp -s "$work/verbose.txt" "$work/alone1.txt" || fail "--verbose changed the report"
"$salon" sim --seconds 130 --seeds 1-2 --verbose 2>&1 >/dev/null | grep -q "^seed 2: " ||
    fail "a batch's verbose lines are not led by their seed"

# With a save to start from, each seed plays on its own copy: the original stays as it was.
"$salon" sim --seconds 20 --data-dir "$work/save" >/dev/null 2>&1 || fail "the save could not be made"
[ -f "$work/save/salon.log" ] || fail "a run with a data folder keeps no log file"
cp "$work/save/save.db" "$work/save-before.db"
out=$("$salon" sim --seconds 20 --seeds 4-5 --data-dir "$work/save" --report "$work/copies" 2>&1) ||
    fail "the batch on a save exited non-zero: $out"
cmp -s "$work/save/save.db" "$work/save-before.db" || fail "the batch wrote the original save"
[ -f "$work/copies/seeds/seed-4/save.db" ] && [ -f "$work/copies/seeds/seed-5/salon.log" ] ||
    fail "the seeds' own copies are not in the report folder"

# Each seed of a batch has analytics of its own.
"$salon" sim --seconds 20 --seeds 1-2 --analytics-dir "$work/events" >/dev/null 2>&1 || fail "the batch with --analytics-dir exited non-zero"
[ -s "$work/events/seed-1/analytics.jsonl" ] && [ -s "$work/events/seed-2/analytics.jsonl" ] ||
    fail "the seeds' analytics are not in folders of their own: $(ls -R "$work/events")"

# The pacing check: the targets that hold, the ones missed named and a non-zero exit.
cat >"$work/targets.json" <<'JSON'
{"targets": [
  {"salon": 0, "profile": "greedy", "tutorialDone": {"atMost": 180}},
  {"salon": 0, "profile": "greedy", "allAreas": {"atMost": 60}}
]}
JSON
out=$("$salon" sim --seconds 130 --seeds 1-2 --check "$work/targets.json" 2>"$work/check.err")
code=$?
[ "$code" = 4 ] || fail "a missed target exited $code, not 4"
grep -q "holds  salon 0 greedy: tutorial done within 180 s" <<<"$out" || fail "the target that holds is not said: $out"
grep -q "target missed: salon 0 greedy: every area bought within 60 s" "$work/check.err" ||
    fail "the missed target is not named: $(cat "$work/check.err")"
out=$("$salon" sim --seconds 1 --profile detour --check "$work/targets.json" 2>&1) && fail "a profile without targets exited 0"
grep -q 'no targets for the profile "detour" in salon 0' <<<"$out" || fail "the message does not say what is missing: $out"
out=$("$salon" sim --seconds 1 --check "$work/none.json" 2>&1) && fail "a missing targets file exited 0"
grep -q "none.json" <<<"$out" || fail "the message does not name the targets file: $out"
exit 0
