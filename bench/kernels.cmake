kovani_benchmark(bench_kernels SOURCES ${CMAKE_CURRENT_LIST_DIR}/kernels_bench.cpp DEPS dxkernels)
