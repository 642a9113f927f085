#!/usr/bin/env bash
# Sets up, builds (with address and undefined-behaviour sanitizers) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
dir=$(tools/setup.sh Sanitize | tail -n 1)
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "$@"
