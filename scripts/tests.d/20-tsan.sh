#!/usr/bin/env bash
# The threaded parts under ThreadSanitizer, in a separate -DZR_TSAN=ON build of
# the engine, platform and core services only: the socket client's connection
# threads (core-services suite), the renderer's banded rasterisation and the
# HTTP worker (engine suite).
set -euo pipefail
root="$1"
build="$root/build/tsan"
log="$root/build/tsan-build.log"
mkdir -p "$root/build"
cache="$build/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$cache"; then rm -rf "$build"; fi
started="$(date +%s)"
if ! { cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
         -DZR_TSAN=ON -DZR_BUILD_TESTS=ON -DZR_BUILD_CLIENT=OFF -DZR_BUILD_FUZZ=OFF -DZR_BUILD_BENCH=OFF \
         -DZR_PUBLISHED_FROM="${ZR_TEST_BUILD:-$root/build/tests}" &&
       cmake --build "$build" -j"${ZR_JOBS:-$(nproc)}" --target test_Common test_engine; } >"$log" 2>&1; then
  tail -n 50 "$log"
  echo "tsan: build failed"
  exit 1
fi
echo "tsan: build $(( $(date +%s) - started )) s"
if grep -q 'zr_client.dir' "$log"; then
  echo "tsan: the build compiled game sources; the core suites must not need them"
  exit 1
fi
. "$root/scripts/sanitizer-options.sh"
echo "tsan: socket client, heartbeat and frame reader suites"
"$build/tests/test_Common" --gtest_brief=1 --gtest_filter='SocketClientTest.*:HeartbeatTest.*:SocketFrameReader.*'
echo "tsan: renderer and HTTP client suites"
"$build/tests/test_engine" --gtest_brief=1 --gtest_filter='Render*:*Reference*:Http*'
