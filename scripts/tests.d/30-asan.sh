#!/usr/bin/env bash
# AddressSanitizer and UndefinedBehaviorSanitizer (halting on the first
# report), in a separate -DZR_ASAN=ON build: the suites that read outside data
# (core services, engine), then every fuzz harness replaying its seed corpus
# (fuzz/corpus/<harness>/) and the inputs of faults already mended
# (fuzz/crashes/<harness>/).
set -euo pipefail
root="$1"
build="$root/build/asan"
log="$root/build/asan-build.log"
mkdir -p "$root/build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
         -DZR_ASAN=ON -DZR_BUILD_TESTS=ON \
         -DZR_BUILD_CLIENT=OFF -DZR_BUILD_BENCH=OFF &&
       cmake --build "$build" -j"$(nproc)" --target test_Common test_engine fuzz_all; } >"$log" 2>&1; then
  tail -n 50 "$log"
  echo "asan: build failed"
  exit 1
fi
find_exe() { find "$build/tests" -maxdepth 2 -type f -name "$1" | head -n1; }
common="$(find_exe test_Common)"
engine="$(find_exe test_engine)"
[ -n "$common" ] && [ -n "$engine" ] || { echo "asan: test executables not built"; exit 1; }
# Leaks are not checked: the engine's caches and singletons live until exit.
export ASAN_OPTIONS="detect_leaks=0 abort_on_error=1 strict_string_checks=1 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1 ${UBSAN_OPTIONS:-}"
status=0
echo "asan: core services suite"
"$common" --gtest_brief=1 || status=1
echo "asan: engine suite"
"$engine" --gtest_brief=1 || status=1
echo "asan: fuzz harnesses over their seeds and saved crash inputs"
for src in "$root"/fuzz/fuzz_*.cpp; do
  name="$(basename "$src" .cpp)"
  short="${name#fuzz_}"
  inputs=()
  [ -d "$root/fuzz/corpus/$short" ] && inputs+=("$root/fuzz/corpus/$short")
  [ -d "$root/fuzz/crashes/$short" ] && inputs+=("$root/fuzz/crashes/$short")
  [ ${#inputs[@]} -gt 0 ] || { echo "asan: $short has no seeds"; status=1; continue; }
  out="$build/replay-$short.log"
  if (cd "$build" && "$build/fuzz/$name" "${inputs[@]}") >"$out" 2>&1; then
    echo "asan: $short: $(tail -n1 "$out")"
  else
    tail -n 40 "$out"
    echo "asan: $short: fault while replaying (log: $out)"
    status=1
  fi
done
exit $status
