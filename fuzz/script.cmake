kovani_fuzzer(script_compile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/script_compile.cpp DEPS script)
kovani_fuzzer(iv_table SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/iv_table.cpp DEPS script)
