#!/usr/bin/env bash
# Resident memory of the real client against the demo servers at the main hub
# and after each pass over a road's screens: each ROAD (by default every road
# on the shipped scenario) is walked off-screen with --walk-passes 2, one
# process per road: from the first login to the hub, through the road's screens
# and back to the hub, then back to the first login and the same again. The demo
# servers start their state over at each game login (--fresh-on 10001), so that
# the second pass sees what the first saw. Prints, per road, the resident memory
# when the hub first showed and at the end of each pass, and the growth of the
# second pass over the first. The roads run one after another unless
# ZR_BENCH_PARALLEL=1 (they mostly wait for their 60 fps frames).
# ZR_BENCH_PASSES=N walks N passes (2 by default; more tell a bounded cache,
# which stops growing, from a leak, which grows by about as much each pass).
#   bash bench/walk_memory.sh BUILD_DIR [ROAD...]
# BUILD_DIR holds zrclient and zr_demo_server (a Release build: -DZR_BUILD_CLIENT=ON).
# ZR_BENCH_KEEP=DIR keeps each road's output, log and pictures in DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: walk_memory.sh BUILD_DIR [ROAD...]}" && pwd)"
shift
roads=("$@")
[ ${#roads[@]} -gt 0 ] || roads=(player training upgrade shop reward raid guild events social timed explore pvp)
if [ -n "${ZR_BENCH_KEEP:-}" ]; then
  mkdir -p "$ZR_BENCH_KEEP"
  work="$(cd "$ZR_BENCH_KEEP" && pwd)"
else
  work="$(mktemp -d "${TMPDIR:-/tmp}/zr-memory.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
fi

passes="${ZR_BENCH_PASSES:-2}"
walk() {
  ZR_DEMO_SERVER_ARGS="--fresh-on 10001" ZR_CLIENT_BUILD="$build" ZR_RUN_DIR="$work/run-$1" \
    bash "$root/scripts/run-client.sh" --walk "$work/pics-$1" --walk-road "$1" --video-seconds 0.2 --walk-passes "$passes" \
    > "$work/$1.out" 2> "$work/$1.err" || true
}
for road in "${roads[@]}"; do
  if [ "${ZR_BENCH_PARALLEL:-0}" = 1 ]; then walk "$road" & else walk "$road"; fi
done
wait
status=0
for road in "${roads[@]}"; do
  out="$work/$road.out"
  hub="$(sed -nE 's/^walk: the main hub showed .*resident memory ([0-9.]+) MiB/\1/p' "$out" | head -1)"
  first="$(sed -nE 's/^walk: pass 1\/[0-9]+ .*resident memory ([0-9.]+) MiB/\1/p' "$out")"
  second="$(sed -nE 's/^walk: pass 2\/[0-9]+ .*resident memory ([0-9.]+) MiB/\1/p' "$out")"
  more="$(sed -nE 's/^walk: pass ([3-9]|[1-9][0-9]+)\/[0-9]+ .*resident memory ([0-9.]+) MiB/\2/p' "$out" | tr '\n' ' ')"
  if [ -z "$second" ]; then
    status=1
    echo "$road: hub ${hub:-?} MiB, after pass 1 ${first:-?} MiB; $(grep -m1 '^walk: the road stopped' "$out" || echo 'no second pass')"
    continue
  fi
  echo "$road: hub $hub MiB, after pass 1 $first MiB, after pass 2 $second MiB," \
       "growth of pass 2 $(awk -v a="$first" -v b="$second" 'BEGIN {printf "%.1f", b - a}') MiB"\
       "${more:+; after the passes after it: ${more% } MiB}"
done
exit $status
