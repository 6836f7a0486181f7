#!/usr/bin/env bash
# The engine conformance program from the shared folder, when present.
set -euo pipefail
root="$1"
src="$root/../shared/conformance/engine-2.2"
[ -d "$src" ] || { echo "conformance: no shared folder, skipped"; exit 0; }
log="$root/build/conformance-build.log"
mkdir -p "$root/build"
if ! { cmake -S "$src" -B "$root/build/conformance" -DPROJECT_ROOT="$root" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build "$root/build/conformance" -j"$(nproc)" --target engine_conformance; } >"$log" 2>&1; then
  tail -n 50 "$log"
  echo "conformance: build failed"
  exit 1
fi
"$root/build/conformance/engine_conformance"
