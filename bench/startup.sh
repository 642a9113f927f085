#!/usr/bin/env bash
# startup: the program's cost from its start to the idle reception, without
# a screen (Qt's offscreen platform) and in a fresh home folder each run.
#
#   bench/startup.sh [PROGRAM] [RUNS]     (default build/release/bin/skat, 5)
#
# A run starts the program, then reads every thread's CPU time (user +
# system, in nanoseconds from /proc/PID/task/*/schedstat) every 10 ms; the
# program counts as idle once that total has not moved by more than 0.2 ms
# for 0.5 s. It prints the CPU time up to that point, the wall time until
# the CPU time stopped moving and the peak resident size (VmHWM), then ends
# the program. The last line gives the best run of each figure.
set -euo pipefail
prog=${1:-build/release/bin/skat}
runs=${2:-5}
[ -x "$prog" ] || { echo "startup: no program at $prog" >&2; exit 2; }

cpu_ns() {  # the summed run time of all threads of process $1
  local sum=0 t v
  for t in /proc/"$1"/task/*/schedstat; do
    read -r v _ <"$t" 2>/dev/null || continue
    sum=$((sum + v))
  done
  echo "$sum"
}

best_cpu=""; best_wall=""; best_rss=""
for run in $(seq 1 "$runs"); do
  home=$(mktemp -d "${TMPDIR:-/tmp}/skat-startup.XXXX")
  mkdir -p "$home/run" && chmod 700 "$home/run"
  start=$(date +%s%N)
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run" \
    QT_QPA_PLATFORM=offscreen "$prog" >"$home/program.log" 2>&1 &
  pid=$!
  last=0; last_change=$start; moved_at=$start
  while kill -0 "$pid" 2>/dev/null; do
    now=$(date +%s%N)
    c=$(cpu_ns "$pid")
    if [ $((c - last)) -gt 200000 ]; then
      last=$c; last_change=$now; moved_at=$now
    fi
    [ $((now - last_change)) -ge 500000000 ] && break
    [ $((now - start)) -ge 30000000000 ] && { echo "startup: no idle state within 30 s" >&2; break; }
    sleep 0.01
  done
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "startup: the program ended by itself (see $home/program.log)" >&2
    exit 1
  fi
  rss=$(awk '/^VmHWM:/ {print $2}' /proc/"$pid"/status)
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$home"
  cpu_ms=$(awk -v n="$last" 'BEGIN {printf "%.1f", n / 1e6}')
  wall_ms=$(awk -v a="$moved_at" -v b="$start" 'BEGIN {printf "%.0f", (a - b) / 1e6}')
  rss_mb=$(awk -v k="$rss" 'BEGIN {printf "%.1f", k / 1024}')
  echo "run $run: cpu_ms: $cpu_ms wall_ms_to_idle: $wall_ms peak_rss_mb: $rss_mb"
  best_cpu=$(awk -v a="$cpu_ms" -v b="${best_cpu:-$cpu_ms}" 'BEGIN {print (a < b) ? a : b}')
  best_wall=$(awk -v a="$wall_ms" -v b="${best_wall:-$wall_ms}" 'BEGIN {print (a < b) ? a : b}')
  best_rss=$(awk -v a="$rss_mb" -v b="${best_rss:-$rss_mb}" 'BEGIN {print (a < b) ? a : b}')
done
echo "best: cpu_ms: $best_cpu wall_ms_to_idle: $best_wall peak_rss_mb: $best_rss"
