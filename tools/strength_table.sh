#!/usr/bin/env bash
# The strength table of the Skat computer players: every valid player kind
# K against a fixed reference kind R, each deal played in the three seatings
# of K,R,R with the same cards (skat-selfplay --seatings), plus the
# first-legal-card floor (bidding as R). Prints a Markdown table: the paired
# difference K - R in points per deal with its standard error, the declarer
# share and win rate, and per 1,000 seat-deals the suit games, Grands, Grand
# Ouverts and Null games declared with their mean results.
#
#   tools/strength_table.sh [--deals N] [--seed S] [--reference R]
#                           [--rules house|international] [--jobs J]
#                           [--selfplay PATH]
set -euo pipefail

deals=20000
seed=1
reference=10
rules=international
jobs=6
selfplay=build/release/bin/skat-selfplay
while [[ $# -gt 0 ]]; do
  case "$1" in
    --deals) deals=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --reference) reference=$2; shift 2 ;;
    --rules) rules=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --selfplay) selfplay=$2; shift 2 ;;
    *) echo "usage: $0 [--deals N] [--seed S] [--reference R] [--rules house|international] [--jobs J] [--selfplay PATH]" >&2; exit 2 ;;
  esac
done
[[ -x "$selfplay" ]] || { echo "no $selfplay: build the release first (tools/setup.sh Release)" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
kinds="1 2 3 4 6 7 9 10 11 12 14 15 16 17 19 20 21 22 24 25 26 27 29 30 31 32"
run() {
  local k=$1 args
  if [[ $k == floor ]]; then
    args=(--kinds "$reference,$reference,$reference" --floor 0)
  else
    args=(--kinds "$k,$reference,$reference")
  fi
  "$selfplay" --seatings --no-probes --deals "$deals" --seed "$seed" --rules "$rules" "${args[@]}" > "$out/$k.txt"
}
export -f run
export out deals seed rules reference selfplay
printf '%s\n' floor $kinds | grep -vx "$reference" | xargs -P "$jobs" -I{} bash -c 'run {}'

value() { grep -m1 "^$2: " "$1" | cut -d' ' -f2; }
echo "Reference kind $reference, $deals deals x 3 seatings, seed $seed, $rules rules."
echo
echo "| kind | K - R per deal | s.e. | declarer share | won | suit /1000 (mean) | Grand /1000 (mean) | Grand Ouvert /1000 (mean) | Null /1000 (mean) |"
echo "|---|---|---|---|---|---|---|---|---|"
for k in floor $kinds; do
  [[ $k == "$reference" ]] && continue
  f="$out/$k.txt"
  if [[ $k == floor ]]; then p="kind${reference}f"; q="kind${reference}"; else p="kind$k"; q="kind$reference"; fi
  if grep -q '^failure' "$f"; then echo "| $k | failed: $(value "$f" failure) |"; continue; fi
  row="| $k | $(value "$f" "${p}_minus_${q}") | $(value "$f" "${p}_minus_${q}_standard_error")"
  row+=" | $(value "$f" "${p}_declarer_share") | $(value "$f" "${p}_declarer_win_rate")"
  for c in suit grand grand_ouvert null; do
    row+=" | $(value "$f" "${p}_${c}_per_1000") ($(value "$f" "${p}_${c}_mean_result"))"
  done
  echo "$row |"
done
