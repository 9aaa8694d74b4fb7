#!/bin/sh
# An installed copy plays with the source and build trees out of reach: `cmake --install` to a
# prefix outside both trees, then, in a mount namespace where both trees are empty folders,
# `plateful --headless --autoplay all` in a fresh data folder must play name the food and the
# food sorter, write their logs and report no error in its debug log but the first run's missing
# state file, and the installed plateful-logs must export that folder's plays. The copy is
# then moved to another prefix and plays once more (relocation).
# Exits 77 (skipped) when no mount namespace can be made here: not root and no user namespaces.
# Run as: sh Install.sh <cmake> <build folder> <source folder> <scratch folder outside both>
set -u
CMAKE=$1
BUILD=$(cd "$2" && pwd -P)
SRC=$(cd "$3" && pwd -P)
WORK=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip() {
  echo "SKIPPED: $*"
  exit 77
}

case "$WORK/" in
  "$SRC"/* | "$BUILD"/*) fail "the scratch folder $WORK lies inside $SRC or $BUILD, which the test hides" ;;
esac

# Hides both trees behind empty tmpfs mounts; the build first, as it may lie inside the source.
hide='mount -t tmpfs none "$1" && { [ ! -d "$2" ] || mount -t tmpfs none "$2"; }'
command -v unshare >/dev/null 2>&1 || skip "no unshare program: the source and build trees cannot be hidden"
if unshare -m sh -c "$hide" sh "$BUILD" "$SRC" 2>/dev/null; then
  namespace="unshare -m"
elif unshare -r -m sh -c "$hide" sh "$BUILD" "$SRC" 2>/dev/null; then
  namespace="unshare -r -m"
else
  skip "unshare cannot make a mount namespace here (not root, no user namespaces): the trees cannot be hidden"
fi

rm -rf "$WORK" && mkdir -p "$WORK" || fail "cannot make $WORK"

# Plays `game` from the installed copy at `prefix` with the trees hidden; its standard output and
# error go to <data>.out and <data>.err.
play_hidden() {
  prefix=$1 data=$2 game=$3
  mkdir -p "$data"
  # shellcheck disable=SC2086
  $namespace sh -c "$hide"' || exit 90
    if [ -e "$1/CMakeCache.txt" ] || [ -e "$2/CMakeLists.txt" ]; then echo "the trees are still visible" >&2; exit 91; fi
    cd / && exec "$3/bin/plateful" --headless --autoplay "$5" --seed 3 --data-dir "$4"' \
    sh "$BUILD" "$SRC" "$prefix" "$data" "$game" >"$data.out" 2>"$data.err"
  status=$?
  [ "$status" -eq 0 ] || fail "$prefix/bin/plateful --autoplay $game ended with $status:
$(cat "$data.out" "$data.err")"
}

# The play lines and logs of `games` in `data`, and no error in the debug log but the first
# run's missing state file (a missing picture, sound, data file or font is reported as one).
check_played() {
  data=$1
  shift
  for game in "$@"; do
    grep -q "^$game stars=[1-5] accuracy=" "$data.out" || fail "no $game play line:
$(cat "$data.out")"
    ls "$data/data/log/$game/"*.log >/dev/null 2>&1 || fail "no $game log in $data/data/log"
    grep -q '"eventName":"result"' "$data/data/log/$game/"*.log || fail "the $game log has no result record"
  done
  [ -s "$data/debug.log" ] || fail "no debug log $data/debug.log"
  errors=$(grep ' ERROR ' "$data/debug.log" | grep -v 'gamestate.json error')
  [ -z "$errors" ] || fail "the installed copy reported errors:
$errors"
}

first="$WORK/prefix-first"
"$CMAKE" --install "$BUILD" --prefix "$first" >"$WORK/install.log" 2>&1 || fail "cmake --install failed:
$(cat "$WORK/install.log")"
for file in bin/plateful bin/plateful-collector bin/plateful-logs share/plateful/FoodDatas/foods.json share/plateful/FoodDatas/food_names_sv.json \
  share/plateful/Languages/en.json share/plateful/Languages/sv.json share/plateful/Graphics/Interface/slices.json \
  share/plateful/Audio/Sfx/Pop1.wav share/doc/plateful/CREDITS.md; do
  [ -f "$first/$file" ] || fail "the install has no $file"
done

play_hidden "$first" "$WORK/data-first" all
check_played "$WORK/data-first" NameTheFood FoodSorter

# The installed log tools read what the installed game wrote, with the trees hidden too.
$namespace sh -c "$hide"' || exit 90
  cd / && exec "$3/bin/plateful-logs" export "$4" --out "$5"' sh "$BUILD" "$SRC" "$first" "$WORK/data-first" \
  "$WORK/tables" >"$WORK/export.out" 2>&1 || fail "the installed plateful-logs export failed:
$(cat "$WORK/export.out")"
grep -q '^data-first,NameTheFood,' "$WORK/tables/plays.csv" || fail "the installed export has no NameTheFood play:
$(cat "$WORK/export.out" "$WORK/tables/plays.csv")"

# Moved as a whole to another prefix: it finds its resources from where it now is.
moved="$WORK/elsewhere/prefix-moved"
mkdir -p "$WORK/elsewhere" && mv "$first" "$moved" || fail "cannot move $first to $moved"
play_hidden "$moved" "$WORK/data-moved" NameTheFood
check_played "$WORK/data-moved" NameTheFood

rm -rf "$WORK"
echo "installed to $first, moved to $moved: both played with $SRC and $BUILD hidden ($namespace)"
