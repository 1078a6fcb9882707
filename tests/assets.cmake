# Tests of the assets area.

# The table of image files against the names the game has always read.
quendra_unit_test(assets_texture_files_test SOURCES assets_texture_files_test.cpp LIBS quendra_assets)

# The reader against hand-written files and files made by netpbm.
quendra_unit_test(assets_ppm_reader_test SOURCES assets_ppm_reader_test.cpp LIBS quendra_assets quendra_test_support)

# loadTextures and bindTexture in a real window, over a folder of fixture images. The largest
# texture size GL reports is wrapped, so that the clamp to it can be seen below the reader's cap.
quendra_window_test(assets_textures_window_test SOURCES assets_textures_window_test.cpp
  LIBS quendra_test_window)
target_link_options(assets_textures_window_test PRIVATE -Wl,--wrap=glGetIntegerv)

# The images the build draws, read back and looked at.
quendra_unit_test(assets_generated_images_test SOURCES assets_generated_images_test.cpp
  LIBS quendra_assets quendra_test_support)
target_compile_definitions(assets_generated_images_test PRIVATE QUENDRA_TEXTURE_DIR="${QUENDRA_TEXTURE_DIR}")
add_dependencies(assets_generated_images_test quendra_textures)

# The same images loaded into a real window as start-up loads them.
quendra_window_test(assets_loaded_images_window_test SOURCES assets_loaded_images_window_test.cpp
  LIBS quendra_test_window quendra_assets)
target_compile_definitions(assets_loaded_images_window_test PRIVATE QUENDRA_TEXTURE_DIR="${QUENDRA_TEXTURE_DIR}")
add_dependencies(assets_loaded_images_window_test quendra_textures)

# The reader's fuzzer: built with clang and sanitizers in a folder of its own, run for 30 seconds;
# skipped (exit status 77) where clang or libFuzzer is missing.
add_test(NAME fuzz_ppm_reader COMMAND bash ${CMAKE_SOURCE_DIR}/tests/fuzz/run-fuzzer.sh ${CMAKE_BINARY_DIR}/fuzz)
set_tests_properties(fuzz_ppm_reader PROPERTIES TIMEOUT 600 LABELS fuzz SKIP_RETURN_CODE 77)
