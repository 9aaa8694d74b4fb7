#!/bin/sh
# The game in a real window (under Xvfb) with random input ends with status 0: no leak report
# at exit from the system libraries SDL brings in for a window. Skipped (77) without xvfb-run.
# Usage: WindowedMonkey.sh PLATEFUL WORK
set -u
program="$1"
work="$2"
command -v xvfb-run >/dev/null 2>&1 || { echo "no xvfb-run"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
ASAN_OPTIONS="detect_leaks=1" xvfb-run -a "$program" --monkey 300 --seed 2 --data-dir "$work/data" \
  >"$work/out" 2>"$work/err"
status=$?
if [ "$status" -ne 0 ]; then
  grep -A8 "LeakSanitizer\|ERROR" "$work/err" | head -60
  echo "the windowed run ended with status $status"
  exit 1
fi
grep -q "problems=0" "$work/out" || { cat "$work/out"; exit 1; }
