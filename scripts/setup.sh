#!/usr/bin/env bash
# Installs every Debian package the client, its tools, tests, benchmarks and fuzz targets need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail
PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev qt6-websockets-dev qt6-httpserver-dev
    qtkeychain-qt6-dev
    libopenal-dev libsndfile1-dev
    libbenchmark-dev clang-14 libclang-rt-14-dev clang-format
    fonts-dejavu-core fonts-symbola xauth
)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
