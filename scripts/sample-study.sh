#!/usr/bin/env bash
# A whole study in one go, to see the pipeline before a real one: N players play every game with
# the autoplayer (each at its own seed and accuracy), upload their data to a plateful-collector
# started here on loopback, and the collector's storage is validated and exported as tables.
#   scripts/sample-study.sh N DIR
# DIR gets players/<n>/ (the players' data folders), storage/ (the collector's), tables/ (the
# five CSV tables of plateful-logs), validate.txt (its problems, if any) and summary.txt. The programs are taken from $PLATEFUL_BIN
# when it is set, else from the first of build/release and build/test that holds them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -ne 2 ] || ! [[ $1 =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/sample-study.sh N DIR   (N players, N >= 1)" >&2
  exit 2
fi
count=$1
dir=$2

bin=${PLATEFUL_BIN:-}
if [ -z "$bin" ]; then
  for candidate in "$root/build/release" "$root/build/test"; do
    if [ -x "$candidate/plateful" ] && [ -x "$candidate/tools/logs/plateful-logs" ]; then
      bin=$candidate
      break
    fi
  done
fi
find_program() {
  for path in "$bin/$1" "$bin/tools/$2/$1"; do
    if [ -x "$path" ]; then
      echo "$path"
      return
    fi
  done
  echo "sample-study: no $1 in '${bin:-build/release or build/test}': build first (scripts/build.sh) or set PLATEFUL_BIN" >&2
  exit 1
}
plateful=$(find_program plateful .)
collector=$(find_program plateful-collector collector)
logs=$(find_program plateful-logs logs)

mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
if [ -e "$dir/players" ] || [ -e "$dir/storage" ]; then
  echo "sample-study: $dir already holds a study (players/ or storage/): give an empty folder" >&2
  exit 1
fi
mkdir -p "$dir/players" "$dir/storage"

"$collector" --storage "$dir/storage" --port 0 >"$dir/collector.log" 2>&1 &
collector_pid=$!
trap 'kill -TERM $collector_pid 2>/dev/null || true; wait $collector_pid 2>/dev/null || true' EXIT
port=""
for _ in $(seq 100); do
  port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$dir/collector.log")
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "sample-study: the collector did not start: $(cat "$dir/collector.log")" >&2
  exit 1
fi
echo "collector on http://127.0.0.1:$port/, storage $dir/storage"

# Player n plays at seed 1000 + n, with accuracies spread from 0.4 to 0.95 over the players;
# up to four play at once.
play() {
  local n=$1 data="$dir/players/$1"
  local accuracy
  accuracy=$(awk -v n="$n" -v c="$count" 'BEGIN { printf "%.2f", (c > 1 ? 0.4 + 0.55 * (n - 1) / (c - 1) : 0.8) }')
  mkdir -p "$data"
  printf '{"localServerUrl": "http://127.0.0.1:%s/", "useLocalServer": true}\n' "$port" >"$data/settings.json"
  if ! "$plateful" --headless --autoplay all --seed $((1000 + n)) --accuracy "$accuracy" --upload --data-dir "$data" \
    >"$data.out" 2>"$data.err"; then
    echo "sample-study: player $n (seed $((1000 + n)), accuracy $accuracy) failed: $(tail -n 3 "$data.out" "$data.err")" >&2
    return 1
  fi
  echo "player $n: seed $((1000 + n)), accuracy $accuracy: $(grep -c ' stars=' "$data.out") plays, $(tail -n 1 "$data.out")"
}
pids=()
for n in $(seq "$count"); do
  play "$n" &
  pids+=($!)
  if [ ${#pids[@]} -ge 4 ]; then
    wait "${pids[0]}" || exit 1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || exit 1; done

kill -TERM $collector_pid
wait $collector_pid 2>/dev/null || true
trap - EXIT

# Problems of the data are shown, not fatal: the tables leave out only the lines at fault.
if ! "$logs" validate "$dir/storage" >"$dir/validate.txt"; then
  echo "sample-study: plateful-logs validate found $(grep -c . "$dir/validate.txt") problems (in $dir/validate.txt):" >&2
  head -n 5 "$dir/validate.txt" >&2
fi
"$logs" export "$dir/storage" --out "$dir/tables"
"$logs" summary "$dir/storage" | tee "$dir/summary.txt"
echo "tables: $(cd "$dir/tables" && echo *.csv) in $dir/tables"
