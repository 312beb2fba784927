#!/usr/bin/env bash
# Runs one test command of the sanitizer build. GCC's leak checker now and then crashes in its own
# stop-the-world pass at exit ("Tracer caught signal 11", then "LeakSanitizer has encountered a fatal
# error"), after the test itself has passed and before any leak is looked at. Only that crash earns one
# more run, with both outputs shown; a test failure, a leak report or any other sanitizer error stands.
set -uo pipefail
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1
status=$?
cat "$out"
if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$out" &&
  grep -q "Tracer caught signal" "$out" && ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$out"; then
  echo "sanitized-test: the leak checker itself crashed at exit; running the test once more"
  "$@"
  status=$?
fi
exit "$status"
