kovani_fuzzer(settings DEPS main)
kovani_fuzzer(command_line DEPS main)
