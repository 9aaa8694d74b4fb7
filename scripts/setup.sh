#!/usr/bin/env bash
# Installs the Debian packages Plateful needs to build, play and test. Safe to run again: it only
# asks apt for what is missing. Runs as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfreetype-dev
  nlohmann-json3-dev libzip-dev zipcmp zipmerge ziptool libcurl4-openssl-dev libcpp-httplib-dev libssl-dev libsqlite3-dev openssl
  libgtest-dev libgmock-dev libbenchmark-dev clang libfuzzer-14-dev
  librsvg2-dev librsvg2-bin libpng-dev libharfbuzz-dev
  libespeak-ng-dev espeak-ng-data
  fonts-sil-andika fonts-noto-color-emoji
  xvfb xauth unzip ca-certificates
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Node.js and npm bring the second art set's pictures; a machine may have them from elsewhere
# (a newer Node.js conflicts with Debian's npm), so only ask apt when the commands are absent.
if ! command -v npm >/dev/null 2>&1; then missing+=(nodejs npm); fi

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
      echo "setup: these packages are missing and I am not root (and there is no sudo): ${missing[*]}" >&2
      exit 1
    fi
  fi

  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The second art set's SVG pictures come from the npm registry, pinned by tools/art/package-lock.json.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ ! -d "$root/tools/art/node_modules" ]; then
  echo "setup: installing the art set B pictures (npm ci)"
  npm ci --prefix "$root/tools/art" --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null
fi
