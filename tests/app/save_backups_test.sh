#!/usr/bin/env bash
# Backups of a save as a player meets them: one at each start and one every 10
# game minutes, listed with their wallet and areas bought, and put back by
# restore; a restore refused (unknown name, damaged backup, folder in use)
# leaves the save byte for byte as it was.
set -u
salon="$1"
work=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
count() { ls "$1" 2>/dev/null | grep -c '^save-[0-9]\{8\}-[0-9]\{6\}\(-[0-9]*\)\?\.db$'; }
wallet() { "$salon" saves list --data-dir "$1" | sed -n 's/^Currency  *string  "\(.*\)"$/\1/p'; }

# In memory nothing is kept, so nothing is backed up.
"$salon" sim --seconds 5 >/dev/null 2>&1 || fail "sim in memory failed"
[ -e backups ] && fail "sim in memory made a backups folder here"

data="$work/data"
printf '%s\n' '{"do":"store_set","key":"Currency","value":"1234"}' '{"do":"store_set","key":"0environment1","value":1}' \
  '{"do":"store_set","key":"0CuttingChairs2","value":1}' '{"do":"store_set","key":"0Remaining_Priceenvironment3","value":1}' |
  "$salon" run - --data-dir "$data" >/dev/null || fail "could not fill the save"
# A script that starts no game backs nothing up.
[ "$(count "$data/backups")" -eq 0 ] || fail "a script without a game made a backup: $(ls "$data/backups")"

# A start, then one more after 10 game minutes (and none before).
"$salon" --data-dir "$data" --seconds 590 >/dev/null 2>&1 || fail "the game did not run"
[ "$(count "$data/backups")" -eq 1 ] || fail "590 s made other than the start's backup: $(ls "$data/backups" 2>&1)"
sleep 1
"$salon" --data-dir "$data" --seconds 610 >/dev/null 2>&1 || fail "the game did not run"
[ "$(count "$data/backups")" -eq 3 ] || fail "no backup after 10 game minutes: $(ls "$data/backups")"
printf '%s\n' '{"do":"wait","seconds":1}' | "$salon" run - --data-dir "$data" >/dev/null || fail "the script's game failed"
[ "$(count "$data/backups")" -eq 4 ] || fail "run made no backup at its game's start: $(ls "$data/backups")"

out=$("$salon" saves backups --data-dir "$data") || fail "backups exited non-zero: $out"
grep -q '^name  *time (UTC)  *bytes  *wallet  *areas bought$' <<<"$out" || fail "backups has no header: $out"
grep -Eq '^save-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.db  +[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}  +[0-9]+  +1234  +2$' <<<"$out" ||
  fail "backups does not show the wallet and the two areas bought: $out"
grep -q "^4 backups in $data/backups$" <<<"$out" || fail "backups does not count them: $out"
oldest=$(ls "$data/backups" | sort | head -1)

# Round trip: the wallet comes back, and the save it replaced is a backup too.
printf '%s\n' '{"do":"store_set","key":"Currency","value":"5"}' | "$salon" run - --data-dir "$data" >/dev/null ||
  fail "could not spend"
[ "$(wallet "$data")" = 5 ] || fail "the wallet was not changed"
before=$(count "$data/backups")
out=$("$salon" saves restore "$oldest" --data-dir "$data") || fail "restore exited non-zero: $out"
grep -q "restored $oldest" <<<"$out" || fail "restore says nothing: $out"
[ "$(wallet "$data")" = 1234 ] || fail "the wallet did not come back: $("$salon" saves list --data-dir "$data")"
[ "$(count "$data/backups")" -eq $((before + 1)) ] || fail "restore did not back up the save it replaced"
grep -Eq '  5  +2$' <<<"$("$salon" saves backups --data-dir "$data")" || fail "the replaced save is not among the backups"

# refused NAME ARGS...: exit 1, a message matching NAME, the save unchanged.
refused() {
    local what="$1" pattern="$2"
    shift 2
    cp "$data/save.db" "$work/before.db"
    msg=$("$salon" "$@" 2>&1 3>&-)
    [ $? -eq 1 ] || fail "$what: not refused: $msg"
    grep -q "$pattern" <<<"$msg" || fail "$what: unclear message: $msg"
    cmp -s "$data/save.db" "$work/before.db" || fail "$what: the save was changed"
}
refused "unknown name" 'no backup named "save-19990101-000000.db".*salon saves backups lists them' \
  saves restore save-19990101-000000.db --data-dir "$data"
refused "not a backup's name" 'no backup named "../save.db"' saves restore ../save.db --data-dir "$data"
damaged=save-20000101-000000.db
head -c 4096 /dev/urandom >"$data/backups/$damaged"
refused "damaged backup" "refused, the save is unchanged: .*$damaged" saves restore "$damaged" --data-dir "$data"
rm "$data/backups/$damaged"

# While a game holds the folder (waiting for its script on a fifo), restore is refused.
mkfifo "$work/script"
"$salon" run - --data-dir "$data" <"$work/script" >"$work/holder.out" 2>&1 &
holder=$!
exec 3>"$work/script"
for _ in $(seq 1 1000); do
    [ "$(head -1 "$data/salon.lock" 2>/dev/null)" = "$holder" ] && break
    kill -0 "$holder" 2>/dev/null || fail "the holder ended: $(cat "$work/holder.out")"
    sleep 0.01
done
refused "folder in use" "one salon at a time" saves restore "$oldest" --data-dir "$data"
exec 3>&-
wait "$holder" || fail "the holder failed: $(cat "$work/holder.out")"
holder=
echo "ok"
