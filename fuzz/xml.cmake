kovani_fuzzer(xml DEPS lib)
