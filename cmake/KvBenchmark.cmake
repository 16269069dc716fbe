# kv_benchmark: a Google Benchmark program, native only (the `bench` preset, Release).
#
#   kv_benchmark(<name> SOURCES <files...> LINKS <targets...>)
#
# Programs land in <build>/bin; run them by hand or all at once with scripts/bench.

option(KV_BUILD_BENCHMARKS "Build the benchmarks (native only)" OFF)
if(KV_BUILD_BENCHMARKS AND NOT WIN32)
  find_package(benchmark REQUIRED)
endif()

function(kv_benchmark name)
  cmake_parse_arguments(PARSE_ARGV 1 KV "" "" "SOURCES;LINKS")
  if(NOT KV_BUILD_BENCHMARKS OR WIN32)
    return()
  endif()
  add_executable(${name} ${KV_SOURCES})
  set_property(GLOBAL APPEND PROPERTY KV_BENCHMARK_PROGRAMS ${name})
  target_include_directories(${name} PRIVATE ${KV_INCLUDE_ROOTS})
  target_compile_options(${name} PRIVATE ${KV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${KV_LINKS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
