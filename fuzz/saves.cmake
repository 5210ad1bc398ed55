kovani_fuzzer(saves DEPS scr_gui)
