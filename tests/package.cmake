# Tests of the game as players and packagers get it: the command line, the install under any
# prefix, the PNG icons, the desktop data and manual page, and the Debian package.
# All carry the one label "package" (ctest -L package).

# --help, --version and the display check, with and without an X server.
quendra_xvfb_test(app_command_line_test package SOURCES app_command_line_test.cpp LIBS quendra_test_process)
target_compile_definitions(app_command_line_test PRIVATE
  QUENDRA_GAME_PATH="$<TARGET_FILE:quendra-burger>" QUENDRA_VERSION="${PROJECT_VERSION}"
  QUENDRA_TEXTURE_DIR="${QUENDRA_TEXTURE_DIR}")

# cmake --install to two prefixes, to a DESTDIR, a moved tree and a linked launcher, each
# started from / in a real window; the installed command and tools/play.sh started elsewhere.
quendra_xvfb_test(package_relocation_test package SOURCES package_relocation_test.cpp LIBS quendra_test_process)
target_compile_definitions(package_relocation_test PRIVATE
  QUENDRA_CMAKE="${CMAKE_COMMAND}" QUENDRA_BUILD_DIR="${CMAKE_BINARY_DIR}" QUENDRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(package_relocation_test quendra-burger quendra_textures quendra_icons quendra_compressed_docs)

# The .deb, made once for the tests that need it.
set(QUENDRA_DEB_DIR ${CMAKE_BINARY_DIR}/deb)
add_test(NAME package_deb_build COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package/build-deb.sh
  ${QUENDRA_DEB_DIR} ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
set_tests_properties(package_deb_build PROPERTIES FIXTURES_SETUP quendra_deb SKIP_RETURN_CODE 77 TIMEOUT 600
  LABELS package)

# Desktop entry, AppStream data, manual page, icons, and the .deb's fields, files and lintian.
quendra_unit_test(package_metadata_test SOURCES package_metadata_test.cpp LABEL package LIBS quendra_test_support)
target_compile_definitions(package_metadata_test PRIVATE
  QUENDRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QUENDRA_PACKAGING_OUT="${QUENDRA_PACKAGING_OUT}"
  QUENDRA_TEXTURE_DIR="${QUENDRA_TEXTURE_DIR}" QUENDRA_DEB_DIR="${QUENDRA_DEB_DIR}"
  QUENDRA_APP_ID="${QUENDRA_APP_ID}" QUENDRA_VERSION="${PROJECT_VERSION}" QUENDRA_ICON_TOLERANCE=4)
add_dependencies(package_metadata_test quendra_icons quendra_compressed_docs)
# It needs the .deb, so it is no quick unit test.
set_tests_properties(package_metadata_test PROPERTIES FIXTURES_REQUIRED quendra_deb TIMEOUT 600)

# dpkg -i, a game from another folder, dpkg -r and nothing left behind. Skipped (status 77)
# where it cannot run: not root, or no dpkg.
add_executable(package_debian_test package_debian_test.cpp)
target_include_directories(package_debian_test PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(package_debian_test PRIVATE quendra_test_process GTest::gtest)
target_compile_definitions(package_debian_test PRIVATE QUENDRA_DEB_DIR="${QUENDRA_DEB_DIR}")
add_test(NAME package_debian_test COMMAND bash ${QUENDRA_WITH_XVFB} $<TARGET_FILE:package_debian_test>)
set_tests_properties(package_debian_test PROPERTIES FIXTURES_REQUIRED quendra_deb SKIP_RETURN_CODE 77 TIMEOUT 600
  LABELS package)

# Scratch builds of the game alone, as packagers make them: installed after a build of the game's
# target, packed from two folders at two times into the same bytes, hardened and stripped, and
# built with the packager's own flags, which win. Several builds of the game: no quick unit test.
quendra_unit_test(package_build_test SOURCES package_build_test.cpp LABEL package LIBS quendra_test_support)
target_compile_definitions(package_build_test PRIVATE QUENDRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  QUENDRA_CMAKE="${CMAKE_COMMAND}" QUENDRA_CPACK="${CMAKE_CPACK_COMMAND}")
set_tests_properties(package_build_test PROPERTIES TIMEOUT 900)
