#!/usr/bin/env bash
# Runs the tests whose results could follow the day, the hour or the time zone
# at fixed device times (ZR_DEVICE_TIME, platform/DeviceClock.h) in two time
# zones, on a build of scripts/run-tests.sh (build/tests, or the folder given):
#   1. every suite's tests about clocks, days, hours, openings, phases, rounds
#      and resets (by name, as GTEST_FILTER below), and the platform and tools
#      suites whole, at every weekday (2026-12-21 to 27) at 00:00, 19:59, 20:00
#      and 23:59, in UTC and Asia/Shanghai: 56 runs;
#   2. every suite whole at a Monday 00:00 and a Saturday 19:59 in both zones;
#   3. the roads whose screens follow the day (ROADS) in both zones at a Monday
#      20:00 (a road that needs its own time takes it).
# Prints a line per run and ends "N passed, N failed". Takes long: on 15 cores
# about 40 minutes.
#   bash scripts/check-device-times.sh [BUILD]
# Environment: PARTS (default "1 2 3"), ROADS (default "pvp events timed guild"),
# ZR_JOBS (default the number of cores), RUNS (CTest runs side by side, default 1: the
# runs of one suite share its writable folder, so more only for suites that keep no files).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/tests}" && pwd)"
jobs="${ZR_JOBS:-$(nproc)}"
runs="${RUNS:-1}"
parts="${PARTS:-1 2 3}"
roads="${ROADS:-pvp events timed guild}"
zones=(UTC Asia/Shanghai)
days=(2026-12-21 2026-12-22 2026-12-23 2026-12-24 2026-12-25 2026-12-26 2026-12-27)
hours=(00:00 19:59 20:00 23:59)
timed='*Clock*:*Time*:*time*:*Day*:*day*:*Hour*:*hour*:*Week*:*Date*:*date*:*Open*:*Reset*:*Phase*:*Round*:*Bet*'
timed+=':*Countdown*:*Expir*:*Daily*:*Season*:*Noon*:*Midnight*:*Tonight*:*Tomorrow*:*Schedule*:*Remaining*'
timed+=':DeviceClock*:DemoServer*'

for z in "${zones[@]}"; do
  [ -e "/usr/share/zoneinfo/$z" ] || bash "$root/scripts/install-deps.sh"
done
resources="$build/ctest-resources.json"
printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": [{"id": "0", "slots": %d}], "walks": [{"id": "0", "slots": %d}]}]}\n' \
  "$jobs" "$jobs" > "$resources"
logs="$build/device-times"
rm -rf "$logs"
mkdir -p "$logs"
# run NAME ZONE TIME FILTER CTEST-ARGS...: one CTest run in the background (at
# most $runs at once), its log in $logs/NAME.log and its outcome in NAME.status.
run() {
  local name="$1" zone="$2" when="$3" filter="$4"
  shift 4
  while [ "$(jobs -rp | wc -l)" -ge "$runs" ]; do wait -n || true; done
  (
    log="$logs/$name.log"
    if (cd "$build" && env TZ="$zone" ZR_DEVICE_TIME="$when" ${filter:+GTEST_FILTER="$filter"} \
          ctest --output-on-failure -j"$(( (jobs + runs - 1) / runs ))" --resource-spec-file "$resources" "$@") \
          > "$log" 2>&1; then
      echo passed > "$logs/$name.status"
      echo "passed  $name ($zone, $when)"
    else
      echo failed > "$logs/$name.status"
      echo "FAILED  $name ($zone, $when): $log"
      grep -E '^\s+[0-9]+ - ' "$log" | sed 's/^/          /'
    fi
  ) &
}

for part in $parts; do
  case "$part" in
    1)
      for z in "${zones[@]}"; do
        for d in "${days[@]}"; do
          for h in "${hours[@]}"; do
            run "timed-${z//\//-}-$d-${h/:/}" "$z" "$d $h" "$timed" -LE 'E2E|fuzz'
          done
        done
      done ;;
    2)
      for z in "${zones[@]}"; do
        for when in "2026-12-21 00:00" "2026-12-26 19:59"; do
          run "suites-${z//\//-}-${when// /-}" "$z" "$when" "" -LE 'E2E|fuzz'
        done
      done ;;
    3)
      pattern="$(printf '%s|' $roads)"
      for z in "${zones[@]}"; do
        run "roads-${z//\//-}" "$z" "2026-12-21 20:00" "" -R "^E2E_(${pattern%|})\$"
      done ;;
  esac
done
wait
passed="$(cat "$logs"/*.status 2>/dev/null | grep -c '^passed$')"
failed="$(cat "$logs"/*.status 2>/dev/null | grep -c '^failed$')"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
