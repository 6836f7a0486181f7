#!/usr/bin/env bash
# The engine conformance program from the shared folder, when present, linked
# to the engine library of the test build (built once, under the sanitizers).
set -euo pipefail
root="$1"
src="$root/../shared/conformance/engine-2.2"
[ -d "$src" ] || { echo "conformance: no shared folder, skipped"; exit 0; }
build="${ZR_TEST_BUILD:-$root/build/tests}"
log="$root/build/conformance-build.log"
mkdir -p "$root/build"
if ! { cmake -S "$src" -B "$root/build/conformance" -G Ninja -DPROJECT_ROOT="$root" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DZR_ENGINE_FROM="$build" -DZR_ASAN=ON &&
       cmake --build "$root/build/conformance" -j"${ZR_JOBS:-$(nproc)}" --target engine_conformance; } >"$log" 2>&1; then
  tail -n 50 "$log"
  echo "conformance: build failed"
  exit 1
fi
. "$root/scripts/sanitizer-options.sh"
"$root/build/conformance/engine_conformance"
