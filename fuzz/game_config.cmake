kovani_fuzzer(game_config DEPS scr_gui)
