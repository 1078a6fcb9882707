# Tests of the assets area.

# The reader against hand-written files and files made by netpbm.
quendra_unit_test(assets_ppm_reader_test SOURCES assets_ppm_reader_test.cpp LIBS quendra_ppm)

# loadTextures and bindTexture in a real window, over a folder of fixture images.
quendra_window_test(assets_textures_window_test SOURCES assets_textures_window_test.cpp
  LIBS quendra_test_window quendra_clock quendra_random)
