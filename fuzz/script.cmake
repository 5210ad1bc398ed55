kovani_fuzzer(script_compile DEPS script)
kovani_fuzzer(iv_table DEPS script)
