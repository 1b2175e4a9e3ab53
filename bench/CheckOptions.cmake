# ctest bench_options: velutra_bench refuses what it does not know before it
# generates anything, and --help only prints. Run as
#   cmake -DBENCH=<velutra_bench> -DDATA_DIR=<empty folder> -P CheckOptions.cmake
file(REMOVE_RECURSE "${DATA_DIR}")

function(expect_run expected_code expected_text)
  execute_process(COMMAND "${BENCH}" "--data-dir=${DATA_DIR}" ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL "${expected_code}")
    message(FATAL_ERROR "velutra_bench ${ARGN}: exit code ${code}, expected ${expected_code}\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${expected_text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "velutra_bench ${ARGN}: no \"${expected_text}\" in\n${out}${err}")
  endif()
  if(EXISTS "${DATA_DIR}")
    message(FATAL_ERROR "velutra_bench ${ARGN}: made ${DATA_DIR}")
  endif()
endfunction()

expect_run(2 "unknown option: --nonsense" --nonsense)
expect_run(2 "unknown option: extra" --scale=0.01 extra)
expect_run(2 "unknown option: --benchmark_filterx=a" --benchmark_filterx=a)
expect_run(2 "the scale must be a positive number" --scale=abc)
expect_run(2 "the scale must be a positive number" --scale=0)
expect_run(2 "the seed must be a whole number" --seed=-1)
expect_run(0 "usage: velutra_bench" --help)
expect_run(0 "--benchmark_filter" -h)
