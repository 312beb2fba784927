#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite. Usage: scripts/test.sh [build-dir] [cmake options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
dir="${1:-$root/build}"
shift || true
"$root/scripts/build.sh" "$dir" "$@"
if ! ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 600; then
  # Only the end of a long log may be seen: the failed tests' own output once more, last.
  echo "== the failed tests again, with their output"
  ctest --test-dir "$dir" --rerun-failed --output-on-failure --timeout 600 2>&1 | tail -n 200 || true
  exit 1
fi
