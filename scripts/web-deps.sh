#!/usr/bin/env bash
# Builds the C libraries the browser build links (zlib, libpng, FreeType, libzip, fmt, nlohmann-json, SDL2,
# SDL2_image, SDL2_mixer) to WebAssembly from Debian's source packages, once, into
# build/web-deps/prefix. Emscripten's own ports download from the internet, so they are not used.
# Usage: scripts/web-deps.sh [DEPS_DIR]   (default build/web-deps; called by scripts/web.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="${1:-$root/build/web-deps}"
src="$deps/src"
prefix="$deps/prefix"
work="$deps/work"
jobs="${PLATEFUL_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH=/usr/share/nodejs
mkdir -p "$src" "$prefix" "$work"

# Debian's source packages.
SOURCES=(zlib libpng1.6 freetype libzip fmtlib nlohmann-json3 libsdl2 libsdl2-image libsdl2-mixer)

# Runs apt-get, waiting politely while another apt holds the lock.
apt_retry() {
  local tries=0
  until apt-get -o DPkg::Lock::Timeout=120 "$@"; do
    tries=$((tries + 1))
    if [ "$tries" -ge 4 ]; then echo "web-deps: apt-get $* kept failing" >&2; return 1; fi
    echo "web-deps: apt busy or failing, trying again in 15 s" >&2
    sleep 15
  done
}

# Unpacks every source package that is not there yet. `apt-get source` needs a deb-src entry:
# one is added for the download and removed afterwards, so the machine's apt stays as it was.
fetch_sources() {
  local missing=()
  for p in "${SOURCES[@]}"; do
    [ -f "$src/$p.dir" ] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "web-deps: run as root once to download the sources of: ${missing[*]}" >&2
    exit 1
  fi
  command -v dpkg-source >/dev/null || apt_retry install -y -q --no-install-recommends dpkg-dev
  local list=/etc/apt/sources.list.d/plateful-web-src.sources
  # The main archive only: the security archive serves no sources here.
  local uri suites
  uri="$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null)"
  suites="$(awk '/^Suites:/ {$1=""; print; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null)"
  printf 'Types: deb-src\nURIs: %s\nSuites:%s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "${uri:-http://deb.debian.org/debian}" "${suites:- bookworm bookworm-updates}" > "$list"
  trap 'rm -f /etc/apt/sources.list.d/plateful-web-src.sources' EXIT
  apt_retry update -q >/dev/null
  for p in "${missing[@]}"; do
    local dl="$src/dl-$p"
    rm -rf "$dl" && mkdir -p "$dl"
    # Downloaded as root into our own folder (apt's _apt user may not reach it).
    (cd "$dl" && apt_retry -o APT::Sandbox::User=root source -q "$p" >/dev/null)
    local dir
    dir="$(find "$dl" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
    [ -n "$dir" ] || { echo "web-deps: apt-get source $p unpacked nothing" >&2; exit 1; }
    echo "$dir" > "$src/$p.dir"
  done
  rm -f "$list"
  trap - EXIT
  apt_retry update -q >/dev/null
}

srcdir() { cat "$src/$1.dir"; }

# Runs a build step once; its stamp records that it finished, and with which flags (new flags
# build it again).
step() {
  local name="$1"; shift
  if [ "$(cat "$deps/$name.done" 2>/dev/null)" = "$CFLAGS_WEB" ]; then return 0; fi
  echo "web-deps: building $name"
  local t0=$SECONDS
  if ! "$@" > "$work/$name.log" 2>&1; then
    echo "web-deps: $name failed, see $work/$name.log:" >&2
    tail -n 30 "$work/$name.log" >&2
    exit 1
  fi
  echo "$CFLAGS_WEB" > "$deps/$name.done"
  echo "web-deps: $name built in $((SECONDS - t0)) s"
}

# Speed over size: the pictures' PNG decoding (zlib, libpng) is most of the game's start.
CFLAGS_WEB="-O3"
cmake_lib() {
  local name="$1" dir="$2"; shift 2
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$CFLAGS_WEB" -DCMAKE_CXX_FLAGS="$CFLAGS_WEB" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$work/$name" -j "$jobs"
  cmake --install "$work/$name"
}

# zlib's CMake files fail on Debian's tree; its own configure works.
build_zlib() {
  rm -rf "$work/zlib" && cp -a "$(srcdir zlib)" "$work/zlib"
  cd "$work/zlib"
  CFLAGS="$CFLAGS_WEB" emconfigure ./configure --static --prefix="$prefix"
  emmake make -j "$jobs" libz.a
  emmake make install
}
build_libpng() {
  cmake_lib libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_freetype() {
  cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DPNG_LIBRARY="$prefix/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"
}
# libzip's size checks cannot run a wasm program: the sizes are given.
build_libzip() {
  cmake_lib libzip "$(srcdir libzip)" -DSIZEOF_OFF_T=8 -DSIZEOF_SIZE_T=4 -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
    -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_fmt() {
  cmake_lib fmt "$(srcdir fmtlib)" -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_FUZZ=OFF
}
build_json() {
  cmake_lib nlohmann_json "$(srcdir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
}
# SDL2 with its Emscripten video, audio and events backends; no threads (the game runs on the
# browser's main loop).
build_sdl2() {
  cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
}
build_sdl2_image() {
  cmake_lib sdl2_image "$(srcdir libsdl2-image)" -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DPNG_LIBRARY="$prefix/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
# The game's sounds are WAV files: SDL_mixer's built-in WAV reader is all it needs.
build_sdl2_mixer() {
  cmake_lib sdl2_mixer "$(srcdir libsdl2-mixer)" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

fetch_sources
step zlib build_zlib
step libpng build_libpng
step freetype build_freetype
step libzip build_libzip
step fmt build_fmt
step nlohmann_json build_json
step sdl2 build_sdl2
step sdl2_image build_sdl2_image
step sdl2_mixer build_sdl2_mixer
echo "web-deps: libraries ready in $prefix"
