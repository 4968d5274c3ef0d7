#!/usr/bin/env bash
# Soak: N headless autoplay runs (seeds 1..N) of the sanitizer build, J at a time, each for S seconds of game
# time, with resident memory sampled every second. Fails when a run crashes, exits non-zero, or prints a
# sanitizer report; prints the memory slope of each run and the mean.
#
#   ./scripts/soak.sh [N=200] [J=nproc] [S=300]      (build the sanitize preset first)
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
jobs=${2:-$(nproc)}
seconds=${3:-300}
game=build/sanitize/apps/hordedrive/hordedrive
[ -x "$game" ] || { echo "soak: build the sanitize preset first ($game is missing)" >&2; exit 2; }
out=$(mktemp -d /tmp/hordedrive-soak-XXXXXX)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

one() {
  local seed=$1 dir="$out/$1"
  mkdir -p "$dir"
  "$game" --headless --autoplay --seed "$seed" --seconds "$seconds" --save-dir "$dir/save" \
    --report "$dir/report.json" >"$dir/log" 2>&1 &
  local pid=$! t=0
  while kill -0 "$pid" 2>/dev/null; do
    awk -v t="$t" '/^VmRSS:/ {print t, $2}' "/proc/$pid/status" 2>/dev/null >>"$dir/rss"
    sleep 1
    t=$((t + 1))
  done
  wait "$pid"
  echo $? >"$dir/code"
}
export -f one
export out game seconds
seq 1 "$runs" | xargs -P "$jobs" -I{} bash -c 'one {}'

failed=0 reports=0
for d in "$out"/*/; do
  seed=$(basename "$d")
  code=$(cat "$d/code" 2>/dev/null || echo missing)
  if [ "$code" != 0 ]; then
    echo "seed $seed: exit $code (log: $d/log)"
    failed=$((failed + 1))
  fi
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$d/log"; then
    echo "seed $seed: sanitizer report (log: $d/log)"
    reports=$((reports + 1))
  fi
done
# Least-squares slope of resident memory over wall time, per run, from the tenth sample on (after start-up).
slopes=$(for d in "$out"/*/; do
  awk 'NR > 10 { n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2 }
       END { if (n > 2 && n * sxx - sx * sx > 0) printf "%.3f\n", (n * sxy - sx * sy) / (n * sxx - sx * sx) }' "$d/rss"
done)
peak=$(cat "$out"/*/rss 2>/dev/null | awk '$2 > m { m = $2 } END { print m + 0 }')
echo "soak: $runs runs of $seconds s, $failed failed, $reports with sanitizer reports, peak RSS ${peak} kB"
echo "$slopes" | awk 'NF { n++; s += $1; if ($1 > m) m = $1 } END { if (n) printf "soak: RSS slope mean %.2f kB/s, max %.2f kB/s over %d runs\n", s / n, m, n }'
echo "soak: logs in $out"
[ "$failed" = 0 ] && [ "$reports" = 0 ]
