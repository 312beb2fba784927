#!/usr/bin/env bash
# Checks that every C++ file of ours in git is formatted as .clang-format says (a dry run: nothing changes).
# Lists the files that are not and exits 1; `clang-format -i FILE` formats one.
# Usage: scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
report="$(git ls-files -z -- 'engine/*' 'Classes/*' 'tests/*' 'bench/*' 'host/*' 'fuzz/*' |
  grep -zE '\.(h|hpp|cpp|cc)$' |
  xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run 2>&1 || true)"
unformatted="$(printf '%s\n' "$report" | sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p' | sort -u)"
if [ -n "$unformatted" ]; then
  printf '%s\n' "$unformatted"
  echo "check-format: $(printf '%s\n' "$unformatted" | wc -l) file(s) differ from .clang-format; run clang-format -i on them"
  exit 1
fi
if printf '%s\n' "$report" | grep -q .; then
  printf '%s\n' "$report"
  echo "check-format: clang-format failed"
  exit 1
fi
echo "check-format: every file is formatted"
