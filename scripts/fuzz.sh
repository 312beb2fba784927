#!/usr/bin/env bash
# Builds the fuzz targets with clang (engine instrumented for coverage and address checks) and runs each for a
# fixed time on its seeds. Usage: scripts/fuzz.sh [name...] (default: all; the names are listed below).
# FUZZ_SECONDS (default 60, per target) and FUZZ_BUILD_DIR override.
# A target's seeds: fuzz/corpus/<name>/, the asset-pack files listed for it below, and the binary seeds that
# make_fuzz_seeds writes (pictures, a font). New inputs the fuzzer finds go to a scratch copy, so the
# committed seeds stay as they are; an input that fails is kept in <build>/fuzz-findings/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"

# name: target, then the asset-pack files that seed it.
declare -A target=(
  [layout]=layout_reader_fuzz [gif]=gif_decoder_fuzz [picture]=picture_fuzz [plist]=plist_fuzz
  [table]=table_fuzz [values]=values_fuzz [font]=font_fuzz [atlas]=atlas_fuzz [skeleton]=skeleton_fuzz
  [armature]=armature_fuzz [particle]=particle_fuzz [sprite_frames]=sprite_frames_fuzz)
declare -A assets=(
  [layout]="res/popup.json res/star.json" [picture]="particle/sparkle.png animation/test_skeleton.png"
  [plist]="particle/star_2.plist" [table]="configs/AdsRewardConfig.csv configs/DefaultClothes.csv"
  [atlas]="animation/test_skeleton.atlas" [skeleton]="animation/test_skeleton.json"
  [armature]="animation/test_armature.ExportJson" [particle]="particle/star_2.plist particle/unlock.plist")
order=(layout gif picture plist table values font atlas skeleton armature particle sprite_frames)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="-O1 -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" \
  -DCMAKE_CXX_FLAGS="-O1 -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" \
  -DBUILD_FUZZERS=ON -DBUILD_TESTS=OFF -DBUILD_BENCHMARKS=OFF
names=("$@")
if [ ${#names[@]} -eq 0 ]; then names=("${order[@]}"); fi
for name in "${names[@]}"; do
  if [ -z "${target[$name]+set}" ]; then echo "Unknown fuzz target $name (${order[*]})." >&2; exit 2; fi
done

made="$(mktemp -d)"
trap 'rm -rf "$made"' EXIT
ninja -C "$build" make_fuzz_seeds
"$build/fuzz/make_fuzz_seeds" "$made"

# Mesa rasterises on the fuzzing thread and keeps no shader cache, as in the tests.
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
programs=()
for name in "${names[@]}"; do programs+=("${target[$name]}"); done
ninja -C "$build" "${programs[@]}"
mkdir -p "$build/fuzz-findings"

# Fuzzes one target, its output and then its exit status in $made/<name>.log and .status.
fuzz_one() {
  local name="$1" work="$made/work-$1"
  mkdir -p "$work"
  if [ -d "$root/fuzz/corpus/$name" ]; then cp "$root/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true; fi
  if [ -d "$made/$name" ]; then cp "$made/$name"/* "$work"/; fi
  for file in ${assets[$name]:-}; do cp "$root/assets/$file" "$work"/; done
  local status=0
  "$build/fuzz/${target[$name]}" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$name-" "$work" >"$made/$name.log" 2>&1 ||
    status=$?
  echo "$status" >"$made/$name.status"
}

# Each fuzzer runs on one thread: as many run at once as there are cores, so each still has a core of its
# own for its whole time and the stage takes the time of the slowest wave, not the sum of all.
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  fuzz_one "$name" &
done
wait
failed=()
for name in "${names[@]}"; do
  echo "== fuzzing ${target[$name]} for $seconds s"
  cat "$made/$name.log" 2>/dev/null || true
  if [ "$(cat "$made/$name.status" 2>/dev/null)" != 0 ]; then failed+=("$name"); fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing failed: ${failed[*]} (inputs kept in $build/fuzz-findings/)."
  exit 1
fi
