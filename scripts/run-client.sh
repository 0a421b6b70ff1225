#!/usr/bin/env bash
# Sets everything up, builds the client (Release) and starts it. Arguments go to the client,
# for example: bash scripts/run-client.sh --server-host=127.0.0.1 --server-port=8080
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARANDEL_TESTS=OFF -DVARANDEL_BENCH=OFF
cmake --build build-release -j "$(nproc)" --target varandel
exec build-release/src/app/varandel -- "$@"
