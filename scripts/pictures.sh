#!/bin/sh
# Makes the pictures of the windows and the PDFs of the printouts for a person
# to look at: the test programs' picture makers, which the test run skips,
# run here with VELUTRA_PICTURES=1. Needs a build (./scripts/build.sh).
# Every file goes to $SHOTS_DIR (default /tmp/velutra-pictures). Without a
# display the makers run under xvfb-run on a 1366x768 screen when it is
# installed, else on the offscreen platform (the whole-screen pictures then
# come out empty). The ten-year pictures need WORKSHOP_DB (see
# tests/reports/TenYearFixture.h) and are skipped without it.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
export VELUTRA_PICTURES=1
export SHOTS_DIR="${SHOTS_DIR:-/tmp/velutra-pictures}"
mkdir -p "$SHOTS_DIR"
# The makers' names: *Shot* / *shot* (pictures) and *Pdf* (printouts).
filter='*Shot*:*shot*:*Pdf*'
status=0
for program in "$BUILD_DIR"/tests/test_*; do
  [ -x "$program" ] || continue
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" \
      "$program" --gtest_filter="$filter" --gtest_brief=1 || status=1
  else
    QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
      "$program" --gtest_filter="$filter" --gtest_brief=1 || status=1
  fi
done
echo "pictures and PDFs in $SHOTS_DIR"
exit "$status"
