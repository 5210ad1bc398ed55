# The whole program on the demo's benchmark data set, started again as its own child processes:
# it has a main of its own.
add_executable(program_bench program_bench.cpp)
target_link_libraries(program_bench PRIVATE program benchmark::benchmark)
kovani_use_demo_data(program_bench)
