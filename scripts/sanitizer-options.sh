# Options of the sanitizer runs, sourced by the scripts that run sanitized
# programs (CTest sets the same for every suite). Leaks are not checked: the
# engine's caches and singletons live until exit.
export ASAN_OPTIONS="detect_leaks=0 abort_on_error=1 strict_string_checks=1 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1 ${UBSAN_OPTIONS:-}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
