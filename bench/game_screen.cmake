kovani_benchmark(game_screen DEPS scr_gui saf_writer)
target_include_directories(game_screen_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
