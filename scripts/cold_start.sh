#!/usr/bin/env bash
# Cold start to the sign-in screen: starts the built client until it has painted its first screen
# and reports the wall time, peak memory and thread count of each run, on the renderer the client
# picks by itself and with VARANDEL_RENDERER forced to each kind. Needs a display (DISPLAY set, for
# example under xvfb-run); without one the client runs on the offscreen platform.
#   bash scripts/cold_start.sh [client] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
client="${1:-build/src/app/varandel}"
runs="${2:-5}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$data" XDG_RUNTIME_DIR="$data"
export VARANDEL_EXIT_AFTER_FIRST_PAINT=1
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen

measure() {
    local label="$1"
    shift
    for _ in $(seq "$runs"); do
        local out
        out="$(mktemp)"
        local start end
        start=$(date +%s%N)
        env "$@" /usr/bin/time -f '%M' -o "$out" "$client" \
            >/dev/null 2>&1 &
        local pid=$!
        local threads=0
        while kill -0 "$pid" 2>/dev/null; do
            for task in /proc/"$pid"/task /proc/$(pgrep -P "$pid" | head -1)/task; do
                # The process may end between the test and the count: that run's count is then 0.
                local count=0
                [ -d "$task" ] && { count=$(ls "$task" 2>/dev/null | wc -l) || count=0; }
                threads=$(( count > threads ? count : threads ))
            done
            sleep 0.005
        done
        wait "$pid" || true
        end=$(date +%s%N)
        echo "$label: $(( (end - start) / 1000000 )) ms, $(( $(tail -1 "$out") / 1024 )) MiB, $threads threads"
        rm -f "$out"
    done
}

measure "chosen" VARANDEL_RENDERER=
measure "raster" VARANDEL_RENDERER=raster
[ -n "${DISPLAY:-}" ] && measure "opengl (any renderer)" VARANDEL_RENDERER=opengl
exit 0
