kovani_benchmark(saves DEPS scr_gui)
