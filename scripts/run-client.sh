#!/usr/bin/env bash
# Builds the client and runs it; arguments go to the client (e.g. --headless, --screenshot FILE).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/client" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build/client" -j"$(nproc)" --target zrclient
cd "$root"
exec "$root/build/client/proj.linux/zrclient" "$@"
