#!/usr/bin/env bash
# Runs every fuzz target, two at a time, starting from its seed corpus and the folder of malformed
# files, sharing one time budget (seconds of wall time for the whole run) among the targets, so a
# new target does not lengthen the run. Fails when any target finds a crash, a leak or a hang.
set -uo pipefail
build=${1:-build-fuzz}
budget=${2:-600}
parallel=${3:-2}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
logs=$(mktemp -d)

run_one() {
  local target=$1 name work
  name=$(basename "$target"); name=${name#fuzz_}
  work=$(mktemp -d)
  local seeds=("$work")
  # Seed folders are named after the target, or after its first word ("bmp" for bmp_picture).
  local folder
  for folder in "$root/fuzz/corpus/$name" "$root/tests/data/malformed/$name" \
                "$root/fuzz/corpus/${name%_*}" "$root/tests/data/malformed/${name%_*}"; do
    [ -d "$folder" ] && seeds+=("$folder")
  done
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix="$work/" "${seeds[@]}" >"$logs/$name.log" 2>&1; then
    echo "fuzz $name: ${seconds}s, nothing found"
  else
    # The report from the sanitizer's first line on, so the stack's top is not cut off.
    echo "fuzz $name FAILED:"
    if grep -q "ERROR:" "$logs/$name.log"; then sed -n '/ERROR:/,$p' "$logs/$name.log" | head -80
    else tail -40 "$logs/$name.log"; fi
    touch "$logs/$name.failed"
  fi
  rm -rf "$work"
}

targets=()
for target in "$build"/fuzz/fuzz_*; do [ -x "$target" ] && targets+=("$target"); done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz"; exit 1; }
seconds=$(( budget * parallel / ${#targets[@]} ))
[ "$seconds" -ge 10 ] || seconds=10
echo "fuzz: ${#targets[@]} targets, ${seconds}s each, $parallel at a time"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
  run_one "$target" &
done
wait
status=0
for failed in "$logs"/*.failed; do status=1; done
rm -rf "$logs"
exit $status
