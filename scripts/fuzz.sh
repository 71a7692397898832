#!/usr/bin/env bash
# Builds the fuzz targets with clang (preset fuzz) and fuzzes each for SECONDS, a few at a time
# (KESTREL_FUZZ_JOBS, default 4). New inputs collect in build/fuzz/corpus/<target>; a crash, hang or
# leak leaves its input in build/fuzz/artifacts/<target>/ (keep it in fuzz/<target>/regressions/ once
# mended) and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:?usage: scripts/fuzz.sh SECONDS}"
jobs="${KESTREL_FUZZ_JOBS:-4}"

cmake --preset fuzz
list=build/fuzz/fuzz_targets.tsv
mapfile -t targets < <(cut -f1 "$list")
cmake --build --preset fuzz --target "${targets[@]}"

# Reports name functions and lines only with a symbolizer.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer >/dev/null; then
  export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer)"
fi
mkdir -p build/fuzz/logs
run_one() {
  local name="$1"
  shift
  local inputs=()
  for folder in "$@"; do
    if [ -d "$folder" ]; then inputs+=("$folder"); fi
  done
  mkdir -p "build/fuzz/corpus/$name" "build/fuzz/artifacts/$name"
  if "build/fuzz/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
      -artifact_prefix="build/fuzz/artifacts/$name/" "build/fuzz/corpus/$name" "${inputs[@]}" \
      >"build/fuzz/logs/$name.log" 2>&1; then
    echo "== $name: $(grep -o 'Done [0-9]* runs' "build/fuzz/logs/$name.log" | tail -1)"
  else
    echo "== $name FAILED (build/fuzz/logs/$name.log):"
    tail -n 40 "build/fuzz/logs/$name.log"
    return 1
  fi
}

status=0
pids=()
while IFS=$'\t' read -r -a line; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || status=1; done
  run_one "${line[@]}" &
  pids+=($!)
done <"$list"
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
