#!/usr/bin/env bash
# The socket client's threads under ThreadSanitizer: a separate build with
# -DZR_TSAN=ON of the core-services tests only, running the connection suites.
set -euo pipefail
root="$1"
build="$root/build/tsan"
log="$root/build/tsan-build.log"
mkdir -p "$root/build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_TSAN=ON -DZR_BUILD_TESTS=ON \
         -DZR_BUILD_CLIENT=OFF -DZR_BUILD_BENCH=OFF &&
       cmake --build "$build" -j"$(nproc)" --target test_Common; } >"$log" 2>&1; then
  tail -n 50 "$log"
  echo "tsan: build failed"
  exit 1
fi
exe="$(find "$build/tests" -maxdepth 2 -type f -name test_Common | head -n1)"
[ -n "$exe" ] || { echo "tsan: test_Common not built"; exit 1; }
echo "tsan: socket client, heartbeat and frame reader suites"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  "$exe" --gtest_brief=1 --gtest_filter='SocketClientTest.*:HeartbeatTest.*:SocketFrameReader.*'
