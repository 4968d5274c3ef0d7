#!/usr/bin/env bash
# Crash safety of the save folder with the real game: N times, start a headless autoplay run on one save folder,
# kill it with SIGKILL after a random pause, and check that the folder holds a complete store whose save record
# reads. (The test suite's PrefsKillTest does the same to the store alone, a few hundred times in seconds.)
#
#   ./scripts/kill-test.sh [N=300] [GAME=build/debug/apps/hordedrive/hordedrive]
set -uo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-300}
game=${2:-build/debug/apps/hordedrive/hordedrive}
[ -x "$game" ] || { echo "kill-test: $game is missing; build first" >&2; exit 2; }
save=$(mktemp -d /tmp/hordedrive-kill-XXXXXX)
bad=0
for ((round = 1; round <= rounds; round++)); do
  "$game" --headless --autoplay --seed "$round" --seconds 3600 --save-dir "$save" >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.2 + (r % 3000) / 1000 }')"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if ! python3 - "$save" <<'PY'
import json, sys, os
path = os.path.join(sys.argv[1], "prefs.json")
if not os.path.exists(path):
    sys.exit(0)  # killed before its first write
store = json.load(open(path))
data = store["strings"].get("Data")
if data is not None:
    record = json.loads(data)
    assert isinstance(record["Game"]["Level"]["Value"], int)
for name in os.listdir(sys.argv[1]):
    assert ".corrupt-" not in name, name  # the game found a torn store and set it aside
PY
  then
    echo "kill-test: round $round left a broken store in $save" >&2
    bad=$((bad + 1))
    break
  fi
done
echo "kill-test: $((round > rounds ? rounds : round)) kills, $bad broken stores"
[ "$bad" = 0 ] && rm -rf "$save"
[ "$bad" = 0 ]
