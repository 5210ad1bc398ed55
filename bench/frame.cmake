kovani_benchmark(frame DEPS main)
target_include_directories(frame_bench PRIVATE ${CMAKE_SOURCE_DIR})
