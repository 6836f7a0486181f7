#!/usr/bin/env bash
# Frame times of every screen of the roads in the real client against the demo
# servers, at 640x960: each ROAD is walked with --walk-frame-times HOLD (every
# frame drawn at 60 fps; each settled screen that waits for a tap is held HOLD
# frames, ZR_BENCH_HOLD or 60 by default, before the walk taps on), one road
# after another. Prints the steps of all of them by their worst held frame (the
# screen standing still, its animations running), then by their worst frame
# while reaching them (openings, replies, fights playing).
#   bash bench/walk_frames.sh BUILD_DIR [ROAD...]
# The roads are those on the shipped scenario by default. Pin it with taskset,
# e.g. `taskset -c 12,13 bash bench/walk_frames.sh build/bench social`; the renderer
# takes ZR_RENDER_THREADS=N threads (by default as many as the cores it may use, up to 8).
# ZR_BENCH_KEEP=DIR keeps the walk's output, log and pictures in DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: walk_frames.sh BUILD_DIR [ROAD...]}" && pwd)"
shift
roads=("$@")
[ ${#roads[@]} -gt 0 ] || roads=(player training upgrade shop reward raid guild events social timed explore pvp)
hold="${ZR_BENCH_HOLD:-60}"
if [ -n "${ZR_BENCH_KEEP:-}" ]; then
  mkdir -p "$ZR_BENCH_KEEP"
  work="$(cd "$ZR_BENCH_KEEP" && pwd)"
else
  work="$(mktemp -d "${TMPDIR:-/tmp}/zr-frames.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
fi
status=0
table=""
for road in "${roads[@]}"; do
  out="$work/$road.out"
  ZR_CLIENT_BUILD="$build" ZR_RUN_DIR="$work/run-$road" bash "$root/scripts/run-client.sh" --walk "$work/pics-$road" \
    --walk-road "$road" --video-seconds 0.2 --walk-frame-times "$hold" > "$out" 2> "$work/$road.err" || status=1
  grep -m1 '^walk: the road stopped' "$out" | sed "s/^/$road: /" || true
  # walk: frame times of K/N NAME: reaching it F frames, median A ms, worst B ms; held H frames, median C ms, worst D ms
  table+="$(perl -ne 'print "'"$road"' $1\t$2\t$3\t$4\t$5\t$6\t$7\t$8\n" if
      m{^walk: frame times of (\d+)/\d+ (.*): reaching it (\d+) frames(?:, median ([\d.]+) ms, worst ([\d.]+) ms)?; held (\d+) frames(?:, median ([\d.]+) ms, worst ([\d.]+) ms)?$}' "$out")"$'\n'
done
table="$(grep -v '^$' <<< "$table")"
# The hub's own screen, as every road comes back to it.
awk -F'\t' '$2 ~ /^main hub/ && $6 > 0 {print $7, $8}' <<< "$table" | sort -g |
  awk '{m[NR] = $1; if ($2 > w) w = $2} END {if (NR) printf "main hub, %d held steps: median of their medians %.2f ms, worst %.2f ms\n\n", NR, m[int((NR + 1) / 2)], w}'
echo "held screens, worst frame first (step, name, held frames, median ms, worst ms):"
awk -F'\t' '$6 > 0 {printf "%s\t%s\t%s\t%s\t%s\n", $1, $2, $6, $7, $8}' <<< "$table" | sort -t$'\t' -k5,5gr | head -25
echo
echo "reaching a step, worst frame first (step, name, frames, median ms, worst ms):"
awk -F'\t' '$3 > 0 {printf "%s\t%s\t%s\t%s\t%s\n", $1, $2, $3, $4, $5}' <<< "$table" | sort -t$'\t' -k5,5gr | head -25
exit $status
