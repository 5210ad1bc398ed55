kovani_fuzzer(xml SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_xml.cpp DEPS lib)
