foreach(reader jpeg png tiff bmp hbm)
  kovani_fuzzer(${reader} DEPS dxdraw)
endforeach()
# Writes the seed corpora fuzz/corpus/{jpeg,png,tiff,bmp,hbm}: make_picture_corpus FOLDER
add_executable(make_picture_corpus ${CMAKE_CURRENT_LIST_DIR}/make_picture_corpus.cpp)
target_include_directories(make_picture_corpus PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(make_picture_corpus PRIVATE dxdraw)
