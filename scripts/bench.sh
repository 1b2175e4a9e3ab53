#!/bin/sh
# Installs what is missing, builds the benchmarks (Release), generates the
# synthetic ten-year workshop when it is not there yet, and times every
# operation of the program against bare SQLite. Prints one line per operation
# (name  program_ms  baseline_ms  ratio) and the peak resident memory.
#
#   ./scripts/bench.sh [--scale=1] [--seed=1] [Google Benchmark flags...]
#   ./scripts/bench.sh --help      # every option
#
# The generated file is kept in build/bench-data/ (one per scale and seed).
# An unknown option stops the run before anything is generated.
set -eu
cd "$(dirname "$0")/.."
HELP=""
for arg in "$@"; do
  case "$arg" in
    -h|--help) HELP=1 ;;
  esac
done
./scripts/install-deps.sh
BUILD_DIR="${BENCH_BUILD_DIR:-build-bench}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target velutra_bench
BENCH="$BUILD_DIR/bench/velutra_bench"
[ -z "$HELP" ] || exec "$BENCH" --help
DATA_DIR="$(pwd)/build/bench-data"
mkdir -p "$DATA_DIR"
# The same options twice: the first run checks them all and makes the file.
"$BENCH" --data-dir="$DATA_DIR" "$@" --generate-only
QT_QPA_PLATFORM=offscreen "$BENCH" --data-dir="$DATA_DIR" "$@"
