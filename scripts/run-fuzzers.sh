#!/usr/bin/env bash
# Runs every fuzz target for a fixed time, starting from its seed corpus and the folder of
# malformed files. Fails when any target finds a crash, a leak or a hang.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
status=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target"); name=${name#fuzz_}
  work=$(mktemp -d)
  seeds=("$work")
  [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
  [ -d "$root/tests/data/malformed/$name" ] && seeds+=("$root/tests/data/malformed/$name")
  echo "fuzz $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix="$work/" "${seeds[@]}" >"$work/log" 2>&1; then
    echo "fuzz $name FAILED:"; tail -40 "$work/log"; status=1
  fi
  rm -rf "$work"
done
exit $status
