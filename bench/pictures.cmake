kovani_benchmark(pictures DEPS dxdraw)
target_include_directories(pictures_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
