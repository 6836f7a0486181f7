#!/usr/bin/env bash
# CPU time of the windowed client (all its threads) over 10 s at the still first
# login window, against the demo servers, in a virtual X display (Xvfb).
#
#   bash bench/still_screens.sh BUILD [SECONDS]
#
# BUILD is a build folder with zrclient and zr_demo_server (the Release one of
# bench/README.md). The client is given SETTLE seconds (ZR_BENCH_SETTLE, default
# 8) to reach its first login window, then measured over SECONDS (default 10);
# ZR_BENCH_LOG=FILE keeps the client's log.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD [SECONDS]" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="${2:-10}"
settle="${ZR_BENCH_SETTLE:-8}"
command -v Xvfb >/dev/null || { echo "$0: Xvfb is not installed" >&2; exit 2; }
out="$(mktemp -d)"
xvfb_pid=""
run_pid=""
finish() {
  if [ -n "$run_pid" ]; then
    for c in $(pgrep -P "$run_pid" || true); do kill "$c" 2>/dev/null || true; done
    wait "$run_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "${ZR_BENCH_LOG:-}" ]; then cp "$out/client.log" "$ZR_BENCH_LOG"; fi
  rm -rf "$out"
}
trap finish EXIT

# a free display number
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "$0: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# utime + stime of a process, in clock ticks
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

DISPLAY="$display" ZR_CLIENT_BUILD="$build" bash "$root/scripts/run-client.sh" >"$out/client.log" 2>&1 &
run_pid=$!
client=""
for _ in $(seq 1 100); do
  client="$(pgrep -P "$run_pid" -x zrclient || true)"
  [ -n "$client" ] && break
  sleep 0.1
done
[ -n "$client" ] || { cat "$out/client.log"; echo "$0: the client did not start" >&2; exit 1; }
sleep "$settle"
kill -0 "$client" 2>/dev/null || { cat "$out/client.log"; echo "$0: the client ended" >&2; exit 1; }
hz="$(getconf CLK_TCK)"
t0="$(ticks "$client")"
sleep "$seconds"
t1="$(ticks "$client")"
awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "first login window, still: %.1f%% of a core (%.2f s of CPU in %d s)\n", 100 * d / hz / s, d / hz, s }'
