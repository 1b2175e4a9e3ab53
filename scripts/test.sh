#!/bin/sh
# Installs what is missing, builds, and runs every test: first the normal
# build, then the sanitizer build (scripts/sanitize.sh: AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer over every test program, and
# each fuzz target for FUZZ_SECONDS) in build-asan. Any failure or sanitizer
# report fails the run.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
(cd "$BUILD_DIR" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
./scripts/sanitize.sh
