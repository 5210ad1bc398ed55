find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)
kovani_benchmark(sound_streams
  SOURCES ${CMAKE_SOURCE_DIR}/bench/sound_streams.cpp ${CMAKE_SOURCE_DIR}/tests/sound/support/ogg_fixture.cpp
  DEPS sound PkgConfig::BENCH_VORBIS)
target_include_directories(sound_streams PRIVATE ${CMAKE_SOURCE_DIR}/tests)
