#!/usr/bin/env bash
# Renders the game's icon (icons/hordedrive.svg) into the hicolor PNG sizes the package installs.
# Needs rsvg-convert (Debian librsvg2-bin); the PNGs are kept in the repository so a build does not.
set -euo pipefail
cd "$(dirname "$0")/icons"
for s in 16 32 48 64 128 256; do
  mkdir -p "${s}x${s}"
  rsvg-convert -w "$s" -h "$s" -o "${s}x${s}/hordedrive.png" hordedrive.svg
done
