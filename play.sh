#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
dir=$(tools/setup.sh Release | tail -n 1)
cmake --build "$dir"
if [ -x "$dir/bin/skat" ]; then
  exec "$dir/bin/skat"
else
  echo "Built in $dir. The program itself cannot be started yet: its start-up is not built." >&2
fi
