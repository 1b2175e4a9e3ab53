#!/bin/sh
# Installs what is missing, builds, prepares the program folder and starts the
# program. Without a display (no DISPLAY or WAYLAND_DISPLAY) it runs under
# xvfb-run, which is only useful for screenshots and smoke tests.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
export VELUTRA_HOME="${VELUTRA_HOME:-$(pwd)/home}"
mkdir -p "$VELUTRA_HOME"  # the program makes its own dados folder
# Ship the pictures and backup scripts of the program folder.
if [ -d dist ]; then cp -rn dist/. "$VELUTRA_HOME/" 2>/dev/null || true; fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD_DIR/src/velutra" "$@"
fi
exec "$BUILD_DIR/src/velutra" "$@"
