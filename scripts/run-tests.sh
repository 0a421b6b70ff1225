#!/usr/bin/env bash
# Sets everything up, builds the client with its tests, and runs the whole suite: once in a
# normal build and once under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

# Every C++ file is formatted as .clang-format says; the listed files are the ones to run
# clang-format -i on.
find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
    xargs -0 clang-format --dry-run --Werror

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARANDEL_SANITIZE=ON -DVARANDEL_BENCH=OFF
cmake --build build-asan -j "$jobs"
# Leaks are errors; the few third-party ones are named in tests/lsan.supp (set by the test setup).
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

if command -v clang++-14 >/dev/null; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARANDEL_FUZZ=ON \
        -DVARANDEL_BENCH=OFF -DVARANDEL_TESTS=OFF -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
    cmake --build build-fuzz -j "$jobs" --target fuzz_all
    # The targets that decode cards and decks read the packaged catalogue and stop without it.
    for file in data/cards.json data/heroes.json data/bot_decks.json data/campaign_stages.json assets/art/board_bg.png; do
        if [ ! -s "build-fuzz/package/$file" ]; then
            echo "The fuzz build has no packaged $file" >&2
            exit 1
        fi
    done
    ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-fuzz --output-on-failure -j "$jobs" -L fuzz
fi
