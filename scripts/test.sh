#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the Debug build (window tests under Xvfb), and the
# AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

jobs=$(nproc)
build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}
# Window tests need a display: they get a virtual one.
on_display() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }

echo "== debug build"
build debug
on_display ctest --preset debug -j "$jobs" --timeout 600

echo "== sanitizer build (ASan + UBSan)"
build sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --preset sanitize -j "$jobs" --timeout 900 -LE window
# Mesa's software GL keeps allocations the leak checker cannot attribute, so the window tests run with
# leak checking off (every other check stays on).
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 on_display ctest --preset sanitize -j "$jobs" --timeout 900 -L window

echo "== fuzzers (a short run of each, in parallel)"
./scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
