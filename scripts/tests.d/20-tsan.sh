#!/usr/bin/env bash
# The threaded parts under ThreadSanitizer, in a separate -DZR_TSAN=ON build:
# the socket client's connection threads (core-services suite) and the
# renderer's banded rasterisation and the HTTP worker (engine suite).
set -euo pipefail
root="$1"
build="$root/build/tsan"
log="$root/build/tsan-build.log"
mkdir -p "$root/build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
         -DZR_TSAN=ON -DZR_BUILD_TESTS=ON \
         -DZR_BUILD_CLIENT=OFF -DZR_BUILD_BENCH=OFF &&
       cmake --build "$build" -j"$(nproc)" --target test_Common test_engine; } >"$log" 2>&1; then
  tail -n 50 "$log"
  echo "tsan: build failed"
  exit 1
fi
find_exe() { find "$build/tests" -maxdepth 2 -type f -name "$1" | head -n1; }
common="$(find_exe test_Common)"
engine="$(find_exe test_engine)"
[ -n "$common" ] && [ -n "$engine" ] || { echo "tsan: test executables not built"; exit 1; }
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
echo "tsan: socket client, heartbeat and frame reader suites"
"$common" --gtest_brief=1 --gtest_filter='SocketClientTest.*:HeartbeatTest.*:SocketFrameReader.*'
echo "tsan: renderer and HTTP client suites"
"$engine" --gtest_brief=1 --gtest_filter='Render*:*Reference*:Http*'
