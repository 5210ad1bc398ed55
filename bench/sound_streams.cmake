kovani_benchmark(sound_streams DEPS sound ogg_fixture)
