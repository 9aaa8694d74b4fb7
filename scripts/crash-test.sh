#!/usr/bin/env bash
# Kills the game at random moments and checks what it left. Usage:
#   scripts/crash-test.sh N [PROGRAM]
# PROGRAM is a built plateful (default: build/test/plateful, the sanitizer build of the tests).
# One whole autoplay of NameTheFood is the reference. Then N times: the same autoplay (same seed,
# so the same records) in a fresh folder is killed with SIGKILL after a random time within the
# reference's run time, and the folder is checked:
#   - every log reads line by line, with at most a torn last line (plateful --check-data);
#   - gamestate.json is absent or whole, and counts at least the plays the run had finished
#     (each printed a line before the kill);
#   - no temporary file of a save is left;
#   - the next start keeps all progress: an autoplay into the same folder ends, its state counts
#     one play more with the same player id, and the folder checks out again.
# Records lost per kill: the reference's records that a killed log lacks although the run had
# logged a later frame (what a kill costs beyond the unflushed last second of its newest log).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kills="${1:?usage: scripts/crash-test.sh N [PROGRAM]}"
program="${2:-$root/build/test/plateful}"
[ -x "$program" ] || { echo "crash-test: no program $program (build first: scripts/test.sh)" >&2; exit 2; }
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"  # a killed run never reaches the leak check
export SDL_AUDIODRIVER=dummy
seed=7
work="$(mktemp -d "${TMPDIR:-/tmp}/plateful-crash-XXXXXX")"
trap 'rm -rf "$work"' EXIT

now_ms() { date +%s%3N; }
field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$2"; }

started=$(now_ms)
"$program" --headless --autoplay NameTheFood --seed "$seed" --data-dir "$work/ref" >"$work/ref.out" 2>/dev/null ||
  { echo "crash-test: the reference run failed" >&2; exit 1; }
span=$(( $(now_ms) - started ))
echo "crash-test: reference run ${span} ms, $("$program" --check-data "$work/ref")"

failures=0 lost_total=0 lost_max=0 torn_total=0 stateless=0
fail() { echo "crash-test: kill $1 (after $2 ms): $3" >&2; failures=$((failures + 1)); }
for ((k = 1; k <= kills; k++)); do
  dir="$work/kill$k"
  delay=$(( RANDOM * 32768 + RANDOM ))
  delay=$(( delay % (span + 1) ))
  "$program" --headless --autoplay NameTheFood --seed "$seed" --data-dir "$dir" >"$dir.out" 2>/dev/null &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  plays_done=$(grep -c '^NameTheFood stars=' "$dir.out")

  check=$("$program" --check-data "$dir" --reference "$work/ref" 2>"$dir.problems")
  [ $? -eq 0 ] || fail "$k" "$delay" "check: $(head -3 "$dir.problems" | tr '\n' ' ')"
  lost=$(field lost "$check"); torn=$(field torn "$check"); plays=$(field plays "$check")
  player=$(field player "$check"); state=$(field state "$check")
  lost_total=$((lost_total + ${lost:-0})); torn_total=$((torn_total + ${torn:-0}))
  [ "${lost:-0}" -gt "$lost_max" ] && lost_max=$lost
  [ "$state" = no ] && stateless=$((stateless + 1))
  [ "${plays:-0}" -ge "$plays_done" ] || fail "$k" "$delay" "the game state counts $plays plays, the run finished $plays_done"

  if ! "$program" --headless --autoplay NameTheFood --seed $((seed + k)) --data-dir "$dir" >/dev/null 2>"$dir.again"; then
    fail "$k" "$delay" "the next start failed: $(tail -2 "$dir.again" | tr '\n' ' ')"
    continue
  fi
  again=$("$program" --check-data "$dir" 2>&1) || fail "$k" "$delay" "after the next start: $again"
  [ "$(field plays "$again")" -eq $(( ${plays:-0} + 1 )) ] ||
    fail "$k" "$delay" "the next start counts $(field plays "$again") plays, expected $(( ${plays:-0} + 1 ))"
  if [ "$player" != "-" ] && [ "$(field player "$again")" != "$player" ]; then
    fail "$k" "$delay" "the player id changed from $player to $(field player "$again")"
  fi
done
echo "crash-test: kills=$kills failures=$failures records-lost=$lost_total (max $lost_max per kill," \
  "$(awk -v t="$lost_total" -v n="$kills" 'BEGIN { printf "%.2f", t / n }') per kill) torn-last-lines=$torn_total" \
  "kills-before-any-state-file=$stateless"
[ "$failures" -eq 0 ]
