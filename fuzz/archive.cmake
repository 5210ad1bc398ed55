foreach(reader archive lzss zlib)
  kovani_fuzzer(${reader} DEPS archive)
endforeach()
