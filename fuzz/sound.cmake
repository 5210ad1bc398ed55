# The Ogg seeds are tones made with the tests' Ogg fixture (tests/sound/support/ogg_fixture.h),
# each behind the harness's reader, looping and step bytes.
kovani_fuzzer(wave DEPS sound)
kovani_fuzzer(ogg_stream DEPS sound archive)
