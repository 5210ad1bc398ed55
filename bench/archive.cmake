kovani_benchmark(archive DEPS archive saf_writer)
