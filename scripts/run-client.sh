#!/usr/bin/env bash
# Sets everything up, builds the client and the development server (Release) and starts both: the
# development server on 127.0.0.1 on a free port, and the client pointed at it. The server stops
# when the client exits. Arguments go to the client; with --server-host=, --server-port= or --tls
# among them the client talks to that server instead and no development server is started:
#   bash scripts/run-client.sh --server-host=jogo.example.com --tls
# --match=NAME goes to the development server instead: every match plays its script NAME
# (tools/devserver/matches/NAME.json):
#   bash scripts/run-client.sh --match=story
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARANDEL_TESTS=OFF -DVARANDEL_BENCH=OFF
cmake --build build-release -j "$(nproc)" --target varandel varandel_devserver

client=build-release/src/app/varandel
server_args=()
client_args=()
for arg in "$@"; do
    case "$arg" in
    --match=*) server_args+=("$arg") ;;
    *) client_args+=("$arg") ;;
    esac
done
for arg in "${client_args[@]}"; do
    case "$arg" in
    --server-host=* | --server-port=* | --tls) exec "$client" -- "${client_args[@]}" ;;
    esac
done

port_file="$(mktemp)"
rm -f "$port_file"
build-release/tools/devserver/varandel_devserver --host=127.0.0.1 --port=0 --port-file="$port_file" \
    "${server_args[@]}" &
server_pid=$!
client_pid=""
stop_server() {
    if [ -n "$client_pid" ]; then
        kill "$client_pid" 2>/dev/null || true
    fi
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    rm -f "$port_file"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# The server writes its port once it listens.
for _ in $(seq 1 150); do
    [ -s "$port_file" ] && break
    if ! kill -0 "$server_pid" 2>/dev/null; then
        echo "run-client: the development server did not start" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$port_file" ]; then
    echo "run-client: the development server did not report its port" >&2
    exit 1
fi
port="$(tr -dc '0-9' <"$port_file")"
echo "run-client: development server on 127.0.0.1:$port"
# The client runs as a job the shell waits for, so a signal to this script ends both at once.
"$client" -- --server-host=127.0.0.1 --server-port="$port" "${client_args[@]}" &
client_pid=$!
status=0
wait "$client_pid" || status=$?
client_pid=""
exit "$status"
