#!/usr/bin/env bash
# The frame of bench_engine_frame (10,000 nodes, 2,000 actions, 1,000 timers):
# its instructions over 330 frames, counted under callgrind (the same on a busy
# machine), and its best frame time, taken in turns with a second build when one
# is given, so that both are timed in the same sitting.
#
#   bash bench/engine_frame.sh BUILD [OTHER_BUILD]
#
# BUILD and OTHER_BUILD are Release build folders (bench/README.md) or
# bench_engine_frame programs. ZR_BENCH_CORE (default 12) is the core the runs
# are pinned to; ZR_BENCH_ROUNDS (default 6) the timing turns.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD [OTHER_BUILD]" >&2; exit 2; }
program() {
  if [ -x "$1" ] && [ ! -d "$1" ]; then echo "$1"; else echo "$1/bench/bench_engine_frame"; fi
}
progs=()
for b in "$@"; do
  p="$(program "$b")"
  [ -x "$p" ] || { echo "$0: no $p" >&2; exit 2; }
  progs+=("$p")
done
core="${ZR_BENCH_CORE:-12}"
rounds="${ZR_BENCH_ROUNDS:-6}"
frames=330
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

if command -v valgrind >/dev/null; then
  for i in "${!progs[@]}"; do
    ZR_BENCH_FRAMES=$frames taskset -c "$core" valgrind --tool=callgrind --callgrind-out-file="$out/cg.$i" \
      --toggle-collect='*EngineFrame_OneFrame_Benchmark::BenchmarkCase*' \
      "${progs[$i]}" --benchmark_filter='EngineFrame/OneFrame' >"$out/cg.$i.log" 2>&1
    ir=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/cg.$i.log")
    awk -v p="${progs[$i]}" -v ir="$ir" -v f=$frames \
      'BEGIN { printf "%s: %.1f M instructions for %d frames (%.0f a frame)\n", p, ir / 1e6, f, ir / f }'
  done
else
  echo "no valgrind: instructions not counted"
fi

# best frame of each program over the turns (each turn: the best of 3 repetitions)
for ((r = 0; r < rounds; ++r)); do
  for i in "${!progs[@]}"; do
    taskset -c "$core" "${progs[$i]}" --benchmark_filter='EngineFrame/OneFrame' --benchmark_repetitions=3 \
      --benchmark_report_aggregates_only=true 2>/dev/null |
      awk '/OneFrame_best/ { t = $2; if ($3 == "ms") t *= 1000; print t }' >>"$out/t.$i"
  done
done
for i in "${!progs[@]}"; do
  sort -g "$out/t.$i" | awk -v p="${progs[$i]}" -v n="$rounds" \
    'NR == 1 { best = $1 } { a[NR] = $1 } END { printf "%s: best frame %.3f ms, median of the turns %.3f ms (%d turns)\n", p, best / 1000, a[int((NR + 1) / 2)] / 1000, n }'
done
