#!/usr/bin/env bash
# Builds the browser build (scripts/web.sh) and tests it in headless Chromium on loopback: plays
# --autoplay all through the page, checks that the logs it wrote validate (plateful-logs
# validate) and replay faithfully in the native program (--verify-replay), that a closed and
# reopened browser keeps the progress, that mouse, touch and Escape work, and that an upload goes
# through fetch to a collector that answers the page's origin. Screenshots go to build/web-test/.
# The native programs come from PLATEFUL_NATIVE_BUILD (default build/test, built if missing).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
native="${PLATEFUL_NATIVE_BUILD:-$root/build/test}"
out="$root/build/web-test"
export NODE_PATH=/usr/share/nodejs

if [ ! -x "$native/plateful" ] || [ ! -x "$native/tools/logs/plateful-logs" ]; then
  bash "$root/scripts/setup.sh"
  bash "$root/scripts/build.sh" "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLATEFUL_SANITIZE=ON
fi
PLATEFUL_NATIVE_BUILD="$native" bash "$root/scripts/web.sh"

# puppeteer-core, pinned by tools/web/package-lock.json; it drives Debian's Chromium.
if [ ! -d "$root/tools/web/node_modules/puppeteer-core" ]; then
  npm ci --prefix "$root/tools/web" --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null
fi

rm -rf "$out" && mkdir -p "$out"
export ASAN_OPTIONS="detect_leaks=0"
# A collector on loopback that answers the page's cross-origin requests; the page's server
# takes a free port, so the collector is told the origin by the port the page will get.
collector_port=$((20000 + RANDOM % 20000))
page_port=$((collector_port + 1))
"$native/tools/collector/plateful-collector" --storage "$out/collector" --bind 127.0.0.1 --port "$collector_port" \
  --allow-origin "http://127.0.0.1:$page_port" > "$out/collector.log" 2>&1 &
collector_pid=$!
trap 'kill "$collector_pid" 2>/dev/null || true' EXIT

status=0
PLATEFUL_WEB_PORT="$page_port" node "$root/tools/web/browser-test.mjs" "$root/build/web" "$out" \
  --collector "http://127.0.0.1:$collector_port/" || status=1

echo "web-test: plateful-logs validate on the page's data"
"$native/tools/logs/plateful-logs" validate "$out/browser-data" || status=1
echo "web-test: the native log player replays the page's logs"
"$native/plateful" --headless --verify-replay "$out/browser-data" 2> "$out/verify-replay.err" | tail -n 3 || status=1
if [ -d "$out/collector/archives" ] && [ -n "$(ls -A "$out/collector/archives")" ]; then
  echo "web-test: the collector stored $(find "$out/collector/archives" -type f | wc -l) archive(s) from the page"
else
  echo "web-test: FAIL the collector stored no archive from the page"; status=1
fi
[ $status -eq 0 ] && echo "web-test: passed" || echo "web-test: FAILED"
exit $status
