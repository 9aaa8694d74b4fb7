#!/bin/sh
# `plateful --headless --autoplay NameTheFood --upload` against a real plateful-collector on
# loopback: the program prints the server's thanks and ends with 0; the collector holds one
# archive with the game state and the play's log, and its index the row; the upload folder is
# empty. With the collector stopped, a second run prints the upload error and ends with 1.
# Run as: sh AutoplayUpload.sh <plateful> <plateful-collector> <scratch folder>
set -u
plateful=$1
collector=$2
work=$3
fail() {
  echo "AutoplayUpload: $*" >&2
  exit 1
}
rm -rf "$work"
mkdir -p "$work/data"

"$collector" --storage "$work/storage" --port 0 >"$work/collector.log" 2>&1 &
cpid=$!
trap 'kill -TERM $cpid 2>/dev/null; wait $cpid 2>/dev/null' EXIT
port=""
for _ in $(seq 100); do
  port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/collector.log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the collector did not start: $(cat "$work/collector.log")"
printf '{"localServerUrl": "http://127.0.0.1:%s/", "useLocalServer": true}\n' "$port" >"$work/data/settings.json"

"$plateful" --headless --autoplay NameTheFood --seed 3 --upload --data-dir "$work/data" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" -eq 0 ] || fail "the upload run ended with $status: $(cat "$work/out.txt" "$work/err.txt")"
last=$(tail -n 1 "$work/out.txt")
[ "$last" = "Thank you! Your game data has reached the researchers." ] || fail "it printed '$last'"

archives=$(find "$work/storage/archives" -name '*.zip')
[ "$(echo "$archives" | grep -c .)" -eq 1 ] || fail "expected one stored archive, found: $archives"
listing=$(unzip -Z1 "$archives")
echo "$listing" | grep -qx 'gamestate.json' || fail "the archive has no gamestate.json: $listing"
echo "$listing" | grep -q '^log/NameTheFood/[0-9]*\.log$' || fail "the archive has no NameTheFood log: $listing"
unzip -p "$archives" 'log/NameTheFood/*.log' | grep -q '"eventName":"result"' || fail "the packed log has no result"

player=$(sed -n 's/.*"playerId": *"\(L[^"]*\)".*/\1/p' "$work/data/data/gamestate.json")
[ -n "$player" ] || fail "no player id in the game state"
"$collector" export --storage "$work/storage" --csv "$work/index.csv" 2>/dev/null || fail "the export failed"
[ "$(wc -l <"$work/index.csv")" -eq 2 ] || fail "expected a header and one row: $(cat "$work/index.csv")"
sed -n 2p "$work/index.csv" | grep -q "^$player," || fail "the row is not $player's: $(cat "$work/index.csv")"
[ -z "$(ls -A "$work/data/upload$player")" ] || fail "archives left in the upload folder: $(ls "$work/data/upload$player")"
grep -q "POST /upload.php 200 stored $player/" "$work/collector.log" || fail "no log line: $(cat "$work/collector.log")"

# The server gone: the archive stays, the child sees the error, the run ends with 1.
kill -TERM $cpid
wait $cpid
"$plateful" --headless --autoplay NameTheFood --seed 4 --upload --data-dir "$work/data" >"$work/out2.txt" 2>"$work/err2.txt"
status=$?
[ "$status" -eq 1 ] || fail "the run without a server ended with $status"
last=$(tail -n 1 "$work/out2.txt")
[ "$last" = "Sending the data failed." ] || fail "without a server it printed '$last'"
[ "$(ls "$work/data/upload$player" | grep -c '\.zip$')" -eq 1 ] || fail "the unsent archive is not kept"
exit 0
