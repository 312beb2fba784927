#!/usr/bin/env bash
# Builds the fuzz targets with clang (engine instrumented for coverage and address checks) and runs each for a
# fixed time on its seed corpus (fuzz/corpus/<name>). Usage: scripts/fuzz.sh [layout] [gif] (default: all).
# FUZZ_SECONDS (default 60, per target) and FUZZ_BUILD_DIR override.
# New inputs the fuzzer finds go to a scratch copy of the corpus, so the committed seeds stay as they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" \
  -DBUILD_FUZZERS=ON -DBUILD_TESTS=OFF -DBUILD_BENCHMARKS=OFF
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(layout gif); fi

for name in "${targets[@]}"; do
  case "$name" in
    layout) target=layout_reader_fuzz ;;
    gif) target=gif_decoder_fuzz ;;
    *) echo "Unknown fuzz target $name (layout, gif)." >&2; exit 2 ;;
  esac
  ninja -C "$build" "$target"
  work="$(mktemp -d)"
  if [ -d "$root/fuzz/corpus/$name" ]; then cp "$root/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true; fi
  echo "== fuzzing $target for $seconds s"
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work"
  rm -rf "$work"
done
