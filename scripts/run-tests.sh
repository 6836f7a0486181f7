#!/usr/bin/env bash
# Builds every test suite and runs them with CTest; then the engine conformance
# program when the shared folder is beside the project.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
bash "$root/scripts/install-deps.sh"
# Test builds compile at -O1 with line tables only (-g1): about half the compile time of -O2 -g,
# and sanitizer reports still name file and line.
cmake -S "$root" -B "$root/build/tests" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_BUILD_TESTS=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" >/dev/null
cmake --build "$root/build/tests" -j"$jobs"
status=0
# Extra checks (conformance program, sanitizer runs) first; the CTest summary closes the run.
for extra in "$root"/scripts/tests.d/*.sh; do
  [ -f "$extra" ] || continue
  bash "$extra" "$root" || status=1
done
(cd "$root/build/tests" && ctest --output-on-failure -j"$jobs") || status=1
exit $status
