# Wall time of the phases of a script: phase_begin NAME ... phase_end, then
# phase_summary prints them all. Sourced by run-tests.sh.
_zr_phases=()
_zr_phase_name=""
_zr_phase_start=0
_zr_run_start="$(date +%s)"

phase_begin() {
  _zr_phase_name="$1"
  _zr_phase_start="$(date +%s)"
  echo "== $1"
}

phase_end() {
  local took=$(( $(date +%s) - _zr_phase_start ))
  _zr_phases+=("$(printf '%-22s %5d s' "$_zr_phase_name" "$took")")
  echo "== $_zr_phase_name: ${took} s"
}

phase_summary() {
  echo "== phases (wall time)"
  local line
  for line in "${_zr_phases[@]}"; do echo "   $line"; done
  echo "   $(printf '%-22s %5d s' "so far" $(( $(date +%s) - _zr_run_start )))"
}
