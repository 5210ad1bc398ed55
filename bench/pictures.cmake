kovani_benchmark(pictures_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/pictures_bench.cpp DEPS dxdraw)
target_include_directories(pictures_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
