kovani_benchmark(script_compile DEPS script)
