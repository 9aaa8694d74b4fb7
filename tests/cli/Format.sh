#!/bin/sh
# Every C++ file of the project follows .clang-format. Usage: Format.sh SOURCE_DIR
# Prints the files that do not, with what clang-format would change; exits 1 then.
set -u
cd "$1" || exit 1
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
status=0
for f in $(git ls-files '*.cpp' '*.h' | grep -v -E '^tests/.*/fixtures/'); do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f (run: clang-format -i $f)"
    clang-format "$f" | diff -u "$f" - | head -20
    status=1
  fi
done
exit $status
