#!/usr/bin/env bash
# Sets up, builds and starts the program (only the program and its data,
# not the tests).
set -euo pipefail
cd "$(dirname "$0")"
dir=$(tools/setup.sh Release | tail -n 1)
targets=(skat)
for data in skat_card_designs skat_picture_libraries skat_sound_library; do
  if cmake --build "$dir" --target help 2>/dev/null | grep -q "^$data:"; then targets+=("$data"); fi
done
cmake --build "$dir" --target "${targets[@]}"
exec "$dir/bin/skat"
