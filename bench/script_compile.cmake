kovani_benchmark(bench_script_compile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/script_compile.cpp DEPS script)
