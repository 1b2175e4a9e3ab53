#!/bin/sh
# Installs what is missing, builds the benchmarks (Release), generates the
# synthetic ten-year workshop when it is not there yet, and times every
# operation of the program against bare SQLite. Prints one line per operation
# (name  program_ms  baseline_ms  ratio) and the peak resident memory.
#
#   ./scripts/bench.sh [--scale=1] [--seed=1] [Google Benchmark flags...]
#
# The generated file is kept in build/bench-data/ (one per scale and seed).
set -eu
cd "$(dirname "$0")/.."
SCALE=1
SEED=1
for arg in "$@"; do
  case "$arg" in
    --scale=*) SCALE="${arg#--scale=}" ;;
    --seed=*) SEED="${arg#--seed=}" ;;
  esac
done
./scripts/install-deps.sh
BUILD_DIR="${BENCH_BUILD_DIR:-build-bench}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target velutra_bench
DATA_DIR="$(pwd)/build/bench-data"
mkdir -p "$DATA_DIR"
BENCH="$BUILD_DIR/bench/velutra_bench"
"$BENCH" --scale="$SCALE" --seed="$SEED" --data-dir="$DATA_DIR" --generate-only
QT_QPA_PLATFORM=offscreen "$BENCH" --data-dir="$DATA_DIR" "$@" --scale="$SCALE" --seed="$SEED"
