#!/usr/bin/env bash
# The engine conformance program from the shared folder, when present.
set -euo pipefail
root="$1"
src="$root/../shared/conformance/engine-2.2"
[ -d "$src" ] || { echo "conformance: no shared folder, skipped"; exit 0; }
cmake -S "$src" -B "$root/build/conformance" -DPROJECT_ROOT="$root" >/dev/null
cmake --build "$root/build/conformance" -j"$(nproc)" --target engine_conformance
"$root/build/conformance/engine_conformance"
