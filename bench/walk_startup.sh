#!/usr/bin/env bash
# Start-up to the main hub against the demo servers: the real client walks the
# "hub" road (start scene, version check, first login, server chooser, loading,
# notice board, hub) off-screen at 60 fps, RUNS times (3 by default). Prints,
# per run, the frames and the wall time from the process start until the hub
# first showed, and the resident memory then; then the median of each.
#   bash bench/walk_startup.sh BUILD_DIR [RUNS]
# Pin it with taskset, e.g. `taskset -c 12,13 bash bench/walk_startup.sh build/bench`.
# BUILD_DIR holds zrclient and zr_demo_server (a Release build: -DZR_BUILD_CLIENT=ON).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: walk_startup.sh BUILD_DIR [RUNS]}" && pwd)"
runs="${2:-3}"
work="$(mktemp -d "${TMPDIR:-/tmp}/zr-startup.XXXXXX")"
trap 'rm -rf "$work"' EXIT

frames=() seconds=() mib=()
for i in $(seq 1 "$runs"); do
  out="$work/run$i.out"
  ZR_CLIENT_BUILD="$build" ZR_RUN_DIR="$work/run$i" bash "$root/scripts/run-client.sh" --walk "$work/pics$i" \
    --walk-road hub --video-seconds 0.2 --walk-passes 1 > "$out" 2> "$work/run$i.err" || {
    echo "run $i: the walk stopped"; grep '^walk: the road stopped' "$out" || true; exit 1; }
  line="$(grep '^walk: the main hub showed' "$out")"
  # walk: the main hub showed after N frames, S s from the start, resident memory M MiB
  read -r f s m <<< "$(sed -E 's/.* after ([0-9]+) frames, ([0-9.]+) s from the start, resident memory ([0-9.]+) MiB/\1 \2 \3/' <<< "$line")"
  echo "run $i: hub after $f frames, $s s, $m MiB"
  frames+=("$f") seconds+=("$s") mib+=("$m")
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
echo "median: $(median "${frames[@]}") frames, $(median "${seconds[@]}") s, $(median "${mib[@]}") MiB"
