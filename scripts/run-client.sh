#!/usr/bin/env bash
# Builds the client and the demo servers, starts the demo account and game
# servers on free ports of 127.0.0.1 and the client pointed at them; closing the
# client's window stops the servers.
#   bash scripts/run-client.sh [--scenario FILE]... [--own-accounts] [--walk DIR] [client options]
# --scenario FILE  a scenario laid over tools/demo/scenario.json (e.g. tools/demo/newrole.json)
# --walk DIR       off-screen walk from the start scene to the main hub, one PNG per scene in DIR
# --own-accounts   the game's own account platform (account and guest logins) instead of the channel's login
# --walk-passes N  the walk's road N times from its first login; the game server's state starts over at
#                  each login (--fresh-on 10001), so every pass finds what the first found
# --device-time T  the device time of the servers and the client ("YYYY-MM-DD HH:MM[:SS]" local, or "@SECONDS");
#                  a walk runs at its road's own time where the road has one (zrclient --walk-device-time)
# Other arguments go to the client (--headless, --frames N, --screenshot FILE, --video-seconds S).
# Environment: ZR_CLIENT_BUILD=DIR runs the programs already built in DIR (no install, no build);
# ZR_DEVICE_TIME=T is the device time when --device-time is not given (see platform/DeviceClock.h);
# ZR_RUN_DIR=DIR keeps the run's files there (settings, writable folder, server log and record),
# otherwise a temporary folder removed at the end. ZR_DEMO_SERVER_ARGS: more arguments
# for the demo servers (words split on spaces, e.g. "--fresh-on 10001").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
here="$(pwd)"

absolute() {
  case "$1" in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s\n' "$here/$1" ;;
  esac
}

scenarios=("$root/tools/demo/scenario.json")
client_args=()
platform_kind=11
device_time=""
walking=0
passes=0
road_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --scenario)
      [ $# -ge 2 ] || { echo "run-client: --scenario needs a file" >&2; exit 2; }
      scenarios+=("$(absolute "$2")"); shift 2 ;;
    --own-accounts)
      platform_kind=1; shift ;;
    --walk)
      [ $# -ge 2 ] || { echo "run-client: --walk needs a folder" >&2; exit 2; }
      walking=1
      client_args+=(--walk "$(absolute "$2")"); shift 2 ;;
    --walk-road)
      [ $# -ge 2 ] || { echo "run-client: --walk-road needs a road" >&2; exit 2; }
      road_args=(--walk-road "$2")
      client_args+=(--walk-road "$2"); shift 2 ;;
    --device-time)
      [ $# -ge 2 ] || { echo "run-client: --device-time needs a time" >&2; exit 2; }
      device_time="$2"; shift 2 ;;
    --walk-passes)
      [ $# -ge 2 ] || { echo "run-client: --walk-passes needs a number" >&2; exit 2; }
      passes=1
      client_args+=(--walk-passes "$2"); shift 2 ;;
    --screenshot)
      [ $# -ge 2 ] || { echo "run-client: --screenshot needs a file" >&2; exit 2; }
      client_args+=(--screenshot "$(absolute "$2")"); shift 2 ;;
    *)
      client_args+=("$1"); shift ;;
  esac
done

if [ -n "${ZR_CLIENT_BUILD:-}" ]; then
  build="$(absolute "$ZR_CLIENT_BUILD")"
else
  build="$root/build/client"
  bash "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target zrclient zr_demo_server
fi
client="$build/proj.linux/zrclient"
server="$build/tools/zr_demo_server"
for program in "$client" "$server"; do
  [ -x "$program" ] || { echo "run-client: $program is not built" >&2; exit 1; }
done

# One device time for the servers and the client; the client tells a walk's.
if [ -n "$device_time" ]; then export ZR_DEVICE_TIME="$device_time"; fi
if [ "$walking" = 1 ]; then
  device_time="$("$client" "${road_args[@]}" --walk-device-time)"
fi
if [ -n "$device_time" ]; then export ZR_DEVICE_TIME="$device_time"; fi

if [ -n "${ZR_RUN_DIR:-}" ]; then
  run="$(absolute "$ZR_RUN_DIR")"
  rm -rf "$run/writable"
  mkdir -p "$run"
  keep_run=1
else
  run="$(mktemp -d "${TMPDIR:-/tmp}/zr-run.XXXXXX")"
  keep_run=0
fi
mkdir -p "$run/writable"

server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  if [ "$keep_run" = 0 ]; then rm -rf "$run"; fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The demo servers print the game port on their first line and the account
# server's port on the second once they accept connections.
server_cmd=("$server" --port 0 --http-port 0 --record "$run/server-record.txt")
for s in "${scenarios[@]}"; do server_cmd+=(--scenario "$s"); done
if [ -n "${ZR_DEMO_SERVER_ARGS:-}" ]; then
  read -r -a extra <<< "$ZR_DEMO_SERVER_ARGS"
  server_cmd+=("${extra[@]}")
fi
# Each pass of a walk logs in as the same fresh account: what a pass spent or
# claimed on the server is there again for the next.
if [ "$passes" = 1 ] && [[ " ${ZR_DEMO_SERVER_ARGS:-} " != *" --fresh-on "* ]]; then
  server_cmd+=(--fresh-on 10001)
fi
: > "$run/ports"
"${server_cmd[@]}" > "$run/ports" 2> "$run/server.log" &
server_pid=$!
for _ in $(seq 1 100); do
  [ "$(wc -l < "$run/ports")" -ge 2 ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ "$(wc -l < "$run/ports")" -lt 2 ]; then
  reason="$(grep -m 1 -v '^$' "$run/server.log" || true)"
  if kill -0 "$server_pid" 2>/dev/null; then
    reason="${reason:-no ports announced within 10 s}"
  else
    reason="${reason:-it ended at once}"
  fi
  echo "run-client: the demo servers did not start: $reason" >&2
  exit 1
fi
game_port="$(sed -n 1p "$run/ports")"
account_port="$(sed -n 2p "$run/ports")"
echo "run-client: demo game server on 127.0.0.1:$game_port, account server on 127.0.0.1:$account_port"
if [ -n "$device_time" ]; then echo "run-client: device time $device_time (TZ ${TZ:-of the system})"; fi

# The client's settings for this run: every account-server address on the demo
# account server, the platform kind (the channel's login or the game's own
# accounts), the stand-in channel SDK's login answer and forum address, and the
# network probe asking for the loopback host the demo servers are on.
base="http://127.0.0.1:$account_port/"
cat > "$run/settings.json" <<EOF
{
  "account.server_url": "$base",
  "account.push_url": "$base",
  "account.version_url": "$base",
  "account.download_url": "${base}xj/",
  "channel.platform_kind": "$platform_kind",
  "channel.stub_login_token": "demo-session",
  "channel.bbs_url": "${base}forum",
  "device.reachability_host": "127.0.0.1",
  "activation.server": "http://127.0.0.1",
  "activation.port": "$account_port"
}
EOF

# Without any sound device SDL's dummy driver keeps the sound library's
# complaints out of the log (the game is silent either way).
if [ ! -e /dev/snd ] && [ -z "${SDL_AUDIODRIVER:-}" ]; then export SDL_AUDIODRIVER=dummy; fi

cd "$root"
status=0
ZR_SETTINGS="$run/settings.json" ZR_WRITABLE_PATH="$run/writable/" "$client" "${client_args[@]}" || status=$?
exit $status
