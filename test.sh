#!/usr/bin/env bash
# Sets up, builds and runs every test twice: in the Release build and in the
# build with address and undefined-behaviour sanitizers, since a fault can
# show in one of them only (reused memory, optimised code, uninitialised
# values). Arguments go to ctest in both runs; JOBS sets the parallel jobs
# (default: all cores).
set -euo pipefail
cd "$(dirname "$0")"
jobs="${JOBS:-$(nproc)}"
status=0
for type in Release Sanitize; do
  dir=$(tools/setup.sh "$type" | tail -n 1)
  cmake --build "$dir" -j "$jobs"
  echo "== tests in $dir"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" || status=1
done
exit $status
