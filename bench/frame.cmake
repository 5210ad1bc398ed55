kovani_benchmark(frame_bench SOURCES frame_bench.cpp DEPS main)
