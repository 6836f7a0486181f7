#!/usr/bin/env bash
# Builds every fuzz harness with clang (libFuzzer, ASan, UBSan) in build/fuzz
# and runs each for SECONDS (default 60), at most ZR_FUZZ_PARALLEL (default 3)
# at a time. A harness goes on after a fault (libFuzzer's fork mode), so one
# known fault does not hide the next. Crashes, time-outs and their logs land in
# fuzz/found/<harness>/; inputs that reach new code gather in
# build/fuzz/corpus/<harness>/.
# Usage: fuzz/run.sh [SECONDS] [HARNESS...]   (harness names without "fuzz_")
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$root/build/fuzz"
jobs="${ZR_FUZZ_JOBS:-3}"
parallel="${ZR_FUZZ_PARALLEL:-3}"
mkdir -p "$root/build"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
         -DCMAKE_CXX_COMPILER=clang++ -DZR_FUZZ=ON -DZR_BUILD_TESTS=OFF -DZR_BUILD_CLIENT=OFF \
         -DZR_BUILD_BENCH=OFF "${launcher[@]}" &&
       cmake --build "$build" -j"$jobs" --target fuzz_all; } >"$root/build/fuzz-build.log" 2>&1; then
  tail -n 40 "$root/build/fuzz-build.log"
  echo "fuzz: build failed"
  exit 1
fi

if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  harnesses=()
  for src in "$root"/fuzz/fuzz_*.cpp; do
    name="$(basename "$src" .cpp)"
    harnesses+=("${name#fuzz_}")
  done
fi

run_one() {
  local name="$1" exe="$build/fuzz/fuzz_$1"
  local found="$root/fuzz/found/$name" work="$build/corpus/$name"
  mkdir -p "$found" "$work"
  [ -x "$exe" ] || { echo "fuzz: no harness $name"; return 1; }
  local seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
  [ -d "$root/fuzz/crashes/$name" ] && seeds+=("$root/fuzz/crashes/$name")
  # The harness runs in its own folder: the engine's resource root is the working directory.
  local cwd="$build/run/$name"
  mkdir -p "$cwd"
  local status=0
  (cd "$cwd" && "$exe" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$found/" "$work" "${seeds[@]}") >"$found/log.txt" 2>&1 || status=$?
  local execs
  # The last status line of fork mode: "#<runs>: cov: ...".
  execs="$(grep -oE '^#[0-9]+' "$found/log.txt" | tail -n1 | tr -d '#' || true)"
  local artifacts
  artifacts="$(find "$found" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)"
  echo "fuzz: $name: ${execs:-?} runs, exit $status, $artifacts saved input(s) in fuzz/found/$name/"
}
export -f run_one
export root build seconds
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp ${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1 ${UBSAN_OPTIONS:-}"

printf '%s\n' "${harnesses[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {}
