#!/bin/sh
# scripts/sample-study.sh 2 DIR with the programs of this build: two autoplayed players upload to
# a collector on loopback; the five tables hold both of them under their player ids, each with
# plays, the uploaded logs validate, and the summary names both.
# Run as: sh SampleStudy.sh <source folder> <build folder> <scratch folder>
set -u
src=$1
build=$2
work=$3
fail() {
  echo "SampleStudy: $*" >&2
  exit 1
}
rm -rf "$work"
PLATEFUL_BIN=$build bash "$src/scripts/sample-study.sh" 2 "$work" >"$work.out" 2>&1 || fail "the script failed:
$(cat "$work.out")"
for table in records plays tasks answers players; do
  [ -s "$work/tables/$table.csv" ] || fail "no $table.csv in $work/tables"
done
[ -f "$work/validate.txt" ] || fail "validate did not run"
[ ! -s "$work/validate.txt" ] || fail "validate found problems in the uploaded logs: $(head -n 5 "$work/validate.txt")"
[ "$(wc -l <"$work/tables/players.csv")" -eq 3 ] || fail "expected a header and two players: $(cat "$work/tables/players.csv")"
ids=$(sed -n '2,$s/^\(L[0-9A-Z]\{4\}\),.*/\1/p' "$work/tables/players.csv")
[ "$(echo "$ids" | grep -c .)" -eq 2 ] || fail "the players are not named by their ids: $(cat "$work/tables/players.csv")"
for id in $ids; do
  grep -q "^$id,NameTheFood," "$work/tables/plays.csv" || fail "no NameTheFood play of $id in plays.csv"
  grep -q "^$id,SugarRush," "$work/tables/answers.csv" || fail "no SugarRush answer of $id in answers.csv"
  grep -q "^Player $id (autoplay)" "$work/summary.txt" || fail "the summary does not name $id: $(cat "$work/summary.txt")"
done
rm -rf "$work" "$work.out"
exit 0
