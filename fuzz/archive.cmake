kovani_fuzzer(archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_archive.cpp DEPS archive)
kovani_fuzzer(lzss SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_lzss.cpp DEPS archive)
kovani_fuzzer(zlib SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_zlib.cpp DEPS archive)
