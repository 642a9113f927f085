#!/usr/bin/env bash
# Runs the fuzz targets with clang's libFuzzer (address and undefined-
# behaviour sanitizers) for a given time each, and keeps what they find:
#   tools/fuzz.sh SECONDS [TARGET...]
# Targets: saved_game settings_file library_file wave_header settings_store
# saved_doppelkopf saved_schafkopf
# (default all). New inputs that reach new code are merged into
# tests/fuzz/corpus/<target>/; an input that makes a target fail is saved in
# tests/fuzz/failures/<target>/, where the test command replays it from then
# on. Needs clang-14 and libclang-rt-14-dev; the build goes to build/fuzz,
# the log of each target to build/fuzz/logs/<target>.log. JOBS sets the
# parallel build jobs (default: up to 8).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(saved_game settings_file library_file wave_header settings_store saved_doppelkopf saved_schafkopf)

for tool in clang-14 clang++-14; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install clang-14 libclang-rt-14-dev)" >&2; exit 1; }
done

dir=build/fuzz
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DSKAT_FUZZ=ON >/dev/null
fi
jobs=${JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}
cmake --build "$dir" --target fuzz_targets -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
status=0
logs=$dir/logs
mkdir -p "$logs"
for t in "${targets[@]}"; do
  corpus=tests/fuzz/corpus/$t
  failures=tests/fuzz/failures/$t
  mkdir -p "$corpus" "$failures"
  found=$dir/found/$t
  merged=$dir/merged/$t
  log=$logs/$t.log
  rm -rf "$found" "$merged"
  mkdir -p "$found" "$merged"
  echo "== $t: $seconds s"
  if ! "$dir/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$failures/" -print_final_stats=1 "$found" "$corpus" >"$log" 2>&1; then
    echo "!! $t failed; the input is in $failures/ (log: $log)"
    tail -n 40 "$log"
    status=1
  fi
  # Keep the smallest set of inputs that covers what the old corpus and the
  # new finds cover. The merge names its inputs by their SHA-1; only those
  # are replaced, the named seeds stay as they are (and are not copied
  # again under their hash).
  "$dir/bin/fuzz_$t" -merge=1 -use_counters=0 "$merged" "$corpus" "$found" >>"$log" 2>&1 || true
  if [ -n "$(ls -A "$merged")" ]; then
    named=()
    for f in "$corpus"/*; do
      [ -f "$f" ] || continue
      if [[ "$(basename "$f")" =~ ^[0-9a-f]{40}$ ]]; then
        rm -f "$f"
      else
        named+=("$(sha1sum <"$f" | cut -d' ' -f1)")
      fi
    done
    for f in "$merged"/*; do
      name=$(basename "$f")
      keep=1
      for h in "${named[@]}"; do [ "$h" = "$name" ] && keep=0; done
      [ $keep -eq 1 ] && cp "$f" "$corpus/$name"
    done
  fi
  rm -rf "$found" "$merged"
  echo "   corpus: $(ls "$corpus" | wc -l) inputs (log: $log)"
done
exit $status
