kovani_benchmark(archive_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/archive_bench.cpp DEPS archive saf_writer)
