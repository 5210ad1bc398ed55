# The whole program, started again as its own child processes: it has a main of its own.
add_executable(program_bench program_bench.cpp)
target_include_directories(program_bench PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(program_bench PRIVATE program saf_writer benchmark::benchmark)
