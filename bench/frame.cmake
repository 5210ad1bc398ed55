kovani_benchmark(frame DEPS main)
