#!/usr/bin/env bash
# Rewrites the seeded outcomes in tests/golden/ from the game as it now plays, after a change that means to move
# them (content, tuning, the autoplay driver). Builds the executable and the scenario tests of the preset (debug
# unless given), plays the golden runs, and shows what moved; commit the files with the change.
#
#   scripts/refresh-golden.sh [PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 4 --target hordedrive scenario_tests
HORDEDRIVE_REFRESH_GOLDEN=1 "build/$preset/tests/scenario_tests" --gtest_filter='GoldenRunTest.*' --gtest_brief=1
git status --short -- tests/golden
