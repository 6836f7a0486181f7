#!/usr/bin/env bash
# Builds the project once under AddressSanitizer and UndefinedBehaviorSanitizer
# (halting on the first report) and runs every suite with CTest, the end-to-end
# walk and the fuzz harnesses over their seeds included. Before CTest, the extra
# checks of scripts/tests.d: the engine conformance program (when the shared
# folder is beside the project) and the ThreadSanitizer build of the engine,
# platform and core services. Each phase prints its wall time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
export ZR_JOBS="$jobs" ZR_TEST_BUILD="$root/build/tests"
. "$root/scripts/phases.sh"

phase_begin install
bash "$root/scripts/install-deps.sh"
phase_end

# -O1 with line tables only (-g1): about half the compile time of -O2 -g, and
# sanitizer reports still name file and line.
phase_begin configure
# A build folder left by an older layout of this script (another generator, no
# sanitizers) is made anew.
cache="$ZR_TEST_BUILD/CMakeCache.txt"
if [ -f "$cache" ] && ! { grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$cache" && grep -q '^ZR_ASAN:BOOL=ON$' "$cache"; }; then
  rm -rf "$ZR_TEST_BUILD"
fi
cmake -S "$root" -B "$ZR_TEST_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DZR_ASAN=ON -DZR_BUILD_TESTS=ON -DZR_BUILD_CLIENT=ON >/dev/null
phase_end

phase_begin "build (sanitizers)"
cmake --build "$ZR_TEST_BUILD" -j"$jobs"
phase_end

status=0
for extra in "$root"/scripts/tests.d/*.sh; do
  [ -f "$extra" ] || continue
  phase_begin "$(basename "$extra" .sh)"
  bash "$extra" "$root" || status=1
  phase_end
done

phase_summary
# The CTest summary closes the run. A busy test takes one of the "cores" and a
# walk one of the "walks" (tests/CMakeLists.txt): as many busy tests as cores
# run side by side (a sanitized suite holds about 600 MB, so more would not fit
# two runs on one machine), and four walks a core, since a walk draws at the real
# frame rate and sleeps most of each frame (about 15% of a core).
suites=$jobs
walks=$((4 * jobs))
resources="$ZR_TEST_BUILD/ctest-resources.json"
printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": [{"id": "0", "slots": %d}], "walks": [{"id": "0", "slots": %d}]}]}\n' \
  "$suites" "$walks" > "$resources"
# Each test runs once: one that fails fails the run.
(cd "$ZR_TEST_BUILD" && ctest --output-on-failure -j"$((suites + walks))" --resource-spec-file "$resources") || status=1
exit $status
