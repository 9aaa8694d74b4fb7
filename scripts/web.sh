#!/usr/bin/env bash
# Builds Plateful for the browser into build/web/ (index.html, plateful.js, plateful.wasm,
# plateful.data and their .gz and .br copies) and says how to serve it.
# Usage: scripts/web.sh [cmake options...]   e.g. -DPLATEFUL_LANGUAGE=SV -DPLATEFUL_ART_SET=AltB
# The resource folder (pictures, sounds, data) is made by a native build's tools: the folder
# PLATEFUL_NATIVE_BUILD, else build/test when configured, else build/release.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${PLATEFUL_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH=/usr/share/nodejs

bash "$root/scripts/setup.sh" web

native="${PLATEFUL_NATIVE_BUILD:-}"
if [ -z "$native" ]; then
  if [ -f "$root/build/test/CMakeCache.txt" ]; then native="$root/build/test"; else native="$root/build/release"; fi
fi
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
echo "web: the resource folder, from the native build $native"
cmake --build "$native" -j "$jobs" --target plateful_resources >/dev/null

bash "$root/scripts/web-deps.sh" "$root/build/web-deps"
prefix="$root/build/web-deps/prefix"

out="$root/build/web"
echo "web: building the program to WebAssembly"
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH="" \
  emcmake cmake -S "$root" -B "$root/build/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPLATEFUL_TESTS=OFF -DPLATEFUL_BENCH=OFF -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DPLATEFUL_WEB_RESOURCES="$native/Resources" -DPLATEFUL_WEB_OUTPUT="$out" \
  "$@" >/dev/null
cmake --build "$root/build/web-build" -j "$jobs"

node "$root/tools/web/compress.mjs" "$out"
cat <<TEXT
web: built $out
  serve it:  node tools/web/serve.mjs $out --port 8080   then open http://127.0.0.1:8080/
  (any static web server will do; tools/web/serve.mjs sends the compressed copies)
TEXT
