#!/usr/bin/env bash
# Runs every test program of a build whole (all its tests in one process, as a developer runs it) and
# shuffled, once per seed. ctest starts a process per test, which hides state one test leaves to the next;
# this does not. Usage: scripts/test-whole.sh [build-dir] [seed...] (default: build, seed 1). JOBS (default:
# the cores) programs run at once. A failing program's output is shown with the command that repeats it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
shift || true
seeds=("$@")
if [ ${#seeds[@]} -eq 0 ]; then seeds=(1); fi
jobs="${JOBS:-$(nproc)}"

programs=()
for program in "$dir"/tests/test_*; do
  if [ -x "$program" ] && [ -f "$program" ]; then programs+=("$program"); fi
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "No test program in $dir/tests." >&2
  exit 2
fi

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
start=$(date +%s)

# One run: a program under one seed; its output in <logs>/<program>.<seed>.log, kept only when it fails.
run_one() {
  local program="$1" seed="$2" log
  log="$logs/$(basename "$program").$seed.log"
  if "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1; then
    rm -f "$log"
  else
    echo "$program --gtest_shuffle --gtest_random_seed=$seed" >"$log.command"
  fi
}
export -f run_one
export logs

for seed in "${seeds[@]}"; do
  for program in "${programs[@]}"; do printf '%s\0%s\0' "$program" "$seed"; done
done | xargs -0 -n 2 -P "$jobs" bash -c 'run_one "$0" "$1"'

failed=0
for command in "$logs"/*.command; do
  [ -e "$command" ] || continue
  failed=$((failed + 1))
  echo "== FAILED: $(cat "$command")"
  tail -n 60 "${command%.command}"
done
runs=$(( ${#programs[@]} * ${#seeds[@]} ))
echo "== ${#programs[@]} programs whole and shuffled, seeds ${seeds[*]}: $((runs - failed)) of $runs runs" \
  "green in $(( $(date +%s) - start )) s"
[ "$failed" -eq 0 ]
