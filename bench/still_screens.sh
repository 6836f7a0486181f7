#!/usr/bin/env bash
# CPU time of the windowed client (all its threads) over 10 s at the still first
# login window and at the main hub, against the demo servers, in a virtual X
# display (Xvfb), and how often its main thread went to sleep meanwhile (once a
# frame while frames run; a loop with nothing due sleeps on). The aim: under 5 %
# of a core at the still login window, under 30 % at the hub (whose badges pulse).
#
#   bash bench/still_screens.sh BUILD [SECONDS]
#
# BUILD is a build folder with zrclient and zr_demo_server (the Release one of
# bench/README.md). The first login window is given ZR_BENCH_SETTLE seconds
# (default 8) to show; the hub is reached by the walk's `hub` road shown in the
# window (--walk-stay), then left 3 s to settle. Each is measured over SECONDS
# (default 10). ZR_BENCH_LOG=PREFIX keeps the client's logs (PREFIX.login.log,
# PREFIX.hub.log).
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
stop_client() {
  if [ -n "$run_pid" ]; then
    for c in $(pgrep -P "$run_pid" || true); do kill "$c" 2>/dev/null || true; done
    wait "$run_pid" 2>/dev/null || true
    run_pid=""
  fi
}
finish() {
  stop_client
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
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
# another run may have taken the number meanwhile: its display ends with it
sleep 0.5
kill -0 "$xvfb_pid" 2>/dev/null || { cat "$out/xvfb.log"; echo "$0: Xvfb did not start on $display" >&2; exit 1; }

# utime + stime of a process, in clock ticks
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# times the main thread of a process went to sleep of its own accord (its waits)
wakes() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/task/$1/status"; }
hz="$(getconf CLK_TCK)"

# measure NAME WHAT AIM READY_PATTERN SETTLE [client arguments]: the client's CPU
# over $seconds once its log shows READY_PATTERN (or at once) and SETTLE seconds
# passed, against AIM per cent of a core
measure() {
  local name="$1" what="$2" aim="$3" ready="$4" wait="$5"
  shift 5
  local log="$out/$name.log" client=""
  DISPLAY="$display" ZR_CLIENT_BUILD="$build" bash "$root/scripts/run-client.sh" "$@" >"$log" 2>&1 &
  run_pid=$!
  for _ in $(seq 1 100); do
    client="$(pgrep -P "$run_pid" -x zrclient || true)"
    [ -n "$client" ] && break
    sleep 0.1
  done
  [ -n "$client" ] || { cat "$log"; echo "$0: the client did not start" >&2; exit 1; }
  if [ -n "$ready" ]; then
    for _ in $(seq 1 1200); do
      grep -q "$ready" "$log" && break
      kill -0 "$client" 2>/dev/null || break
      sleep 0.1
    done
    grep -q "$ready" "$log" || { tail -20 "$log"; echo "$0: $what: \"$ready\" did not come" >&2; exit 1; }
  fi
  sleep "$wait"
  kill -0 "$client" 2>/dev/null || { tail -20 "$log"; echo "$0: the client ended" >&2; exit 1; }
  local t0 t1 w0 w1
  t0="$(ticks "$client")"
  w0="$(wakes "$client")"
  sleep "$seconds"
  kill -0 "$client" 2>/dev/null || { tail -20 "$log"; echo "$0: $what: the client ended" >&2; exit 1; }
  t1="$(ticks "$client")"
  w1="$(wakes "$client")"
  awk -v d=$((t1 - t0)) -v n=$((w1 - w0)) -v hz="$hz" -v s="$seconds" -v w="$what" -v aim="$aim" \
    'BEGIN { p = 100 * d / hz / s
             printf "%s: %.1f%% of a core (%.2f s of CPU in %d s; aim under %d%%: %s), the main thread slept %.1f times a second\n", w, p, d / hz, s, aim, p < aim ? "met" : "NOT met", n / s }'
  stop_client
  if [ -n "${ZR_BENCH_LOG:-}" ]; then cp "$log" "$ZR_BENCH_LOG.$name.log"; fi
}

measure login "first login window, still" 5 "" "$settle"
mkdir -p "$out/walk"
measure hub "main hub" 30 "walk: staying on the last screen" 3 --walk "$out/walk" --walk-road hub --walk-stay
