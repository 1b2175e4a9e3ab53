#!/bin/sh
# The sanitizer build: the program, the tests and the fuzz targets built with
# Clang, -fsanitize=address,undefined (-fno-sanitize-recover=undefined) and
# libFuzzer's coverage, into build-asan (or $ASAN_BUILD_DIR), then every test
# program and every fuzz target (FUZZ_SECONDS each, 20 by default; FUZZ_SEED,
# 1 by default, 0 for a random one) under ctest.
# The test environment (ASAN_OPTIONS, UBSAN_OPTIONS, LSAN_OPTIONS) is set by
# CMake, so `ctest` in that folder by hand runs the same way.
set -eu
cd "$(dirname "$0")/.."
ASAN_BUILD_DIR="${ASAN_BUILD_DIR:-build-asan}"
FUZZ_SECONDS="${FUZZ_SECONDS:-20}"
FUZZ_SEED="${FUZZ_SEED:-1}"
# -O1 with line tables only: the sanitizers' usual level, reports still name
# files and lines, and it compiles faster than -O2 -g (10 to 50 % a file).
CXX=clang++ cmake -S . -B "$ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  -DVELUTRA_SANITIZE=ON -DVELUTRA_FUZZ=ON -DVELUTRA_BENCH=OFF \
  -DFUZZ_SECONDS="$FUZZ_SECONDS" -DFUZZ_SEED="$FUZZ_SEED" >/dev/null
cmake --build "$ASAN_BUILD_DIR" -j"$(nproc)"
cd "$ASAN_BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
