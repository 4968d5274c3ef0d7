#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang) and runs each for S seconds, all at once, from a seed
# corpus taken from assets/. Fails when a target finds a crash, a leak or undefined behaviour; the input that
# did it is left as build/fuzz/findings/<target>/crash-*.
#
#   ./scripts/fuzz.sh [S=60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
# The build is quiet when it works and shows its end when it does not.
mkdir -p build
log=build/fuzz-build.log
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-$(nproc)}"; } >"$log" 2>&1; then
  tail -40 "$log" >&2
  echo "fuzz: the fuzz targets did not build (whole log: $log)" >&2
  exit 1
fi

out=build/fuzz
seeds=$out/seeds
rm -rf "$seeds"
targets=(SceneLoaderFuzz DataFilesFuzz SaveFilesFuzz SaveRecordFuzz PrefsFuzz TextFormatFuzz ReplayFuzz)
for target in "${targets[@]}"; do mkdir -p "$seeds/$target"; done
# Scenes, templates and the other data files, as they ship.
n=0
while IFS= read -r -d '' f; do
  cp "$f" "$seeds/SceneLoaderFuzz/$n.json"
  n=$((n + 1))
done < <(find assets -name '*.json' -size -64k -print0)
# The build list, layer table and physics settings; developer.json and window.json as written.
for f in build.json layers.json physics.json; do cp "assets/$f" "$seeds/DataFilesFuzz/$f"; done
printf '%s' '{"accessCode": "4821"}' >"$seeds/SaveFilesFuzz/developer.json"
printf '%s\n' '{"width": 540, "height": 960, "fullScreen": false, "x": 100, "y": -20}' >"$seeds/SaveFilesFuzz/window.json"
# Save records and preferences files like the game writes them.
printf '%s' '{"Game":{"Level":{"Value":3},"Coins":{"Value":120},"BestTime":{"Value":95},"Move":{"Value":true},"Item":{"Value":false}},"Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":false}}}' \
  >"$seeds/SaveRecordFuzz/record.json"
printf '%s' '{"Game":{"Level":{"Value":1}}}' >"$seeds/SaveRecordFuzz/short.json"
printf '%s\n' '{"strings": {"Data": "{\"Game\":{\"Level\":{\"Value\":2}}}"}, "ints": {"AH_GA_Level": 2, "Playtime": 130}}' \
  >"$seeds/PrefsFuzz/prefs.json"
# A replay as the game writes one: three seconds of an autoplay run (keys, pointers, screens, hashes).
cp fuzz/seeds/*.hdreplay "$seeds/ReplayFuzz/"
# The format strings of the shipped scenes (as found in their text fields), and a few patterns of each kind.
grep -rhoE '"[^"]*\{[0-9][^"]*"' assets | sort -u | head -200 | while IFS= read -r s; do
  printf '%s' "${s:1:${#s}-2}" >"$seeds/TextFormatFuzz/$(printf '%s' "$s" | md5sum | cut -c1-12)"
done
for p in '{0:F1}' '{0:N0}' '{0:D2}' '{0:00}' '{0:0.0}' '{0,8}' '{0,-8}|' '{0}:{1:00}' 'Level {0}' '{{0}}'; do
  printf '12345678ABCDEFGH%s' "$p" >"$seeds/TextFormatFuzz/$(printf '%s' "$p" | md5sum | cut -c1-12)"
done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
rm -rf "$out/findings"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$out/findings/$target" "$out/corpus/$target"
  # The dictionary offers numbers at the limits of every type (1e400, 2^31, 2^64) to every target.
  "$out/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -dict=fuzz/limits.dict \
    -artifact_prefix="$out/findings/$target/" "$out/corpus/$target" "$seeds/$target" \
    >"$out/findings/$target.log" 2>&1 &
  pids+=($!)
done
status=0
i=0
for target in "${targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: $target: $(grep -oE 'Done [0-9]+ runs' "$out/findings/$target.log" | tail -1), no findings"
  else
    echo "fuzz: $target FOUND A FAULT: see $out/findings/$target.log and $out/findings/$target/" >&2
    status=1
  fi
  i=$((i + 1))
done
exit $status
