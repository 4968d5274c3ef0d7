#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the Debug build (window tests under Xvfb), and the
# AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

jobs=$(nproc)
run_suite() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # Window tests need a display: give them a virtual one.
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" -j "$jobs" --timeout 600
}

echo "== debug build"
run_suite debug
echo "== sanitizer build (ASan + UBSan)"
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" run_suite sanitize
