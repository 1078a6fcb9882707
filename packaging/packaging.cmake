# Installation and the Debian package.
#
# The command on the PATH is a launcher that starts the game's program on the installed images
# (--images, and the program is started where the player is). The launcher finds that folder and
# the game's program from its own place, so the installed tree works under any prefix, with
# DESTDIR staging, and after being moved as a whole.

include(GNUInstallDirs)

set(QUENDRA_PACKAGE_MAINTAINER "Quendra Burger Simulator developers <developers@quendra.example.org>"
  CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")
set(QUENDRA_HOMEPAGE "https://quendra.example.org"
  CACHE STRING "Home page of the game, also the base address of its screenshot in the AppStream data")

set(QUENDRA_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/quendra-burger)
set(QUENDRA_TEXTURES_SUBDIR ${QUENDRA_DATA_SUBDIR}/textures)
set(QUENDRA_BINARY_SUBDIR ${CMAKE_INSTALL_LIBEXECDIR}/quendra-burger)
set(QUENDRA_DOC_SUBDIR ${CMAKE_INSTALL_DATADIR}/doc/quendra-burger)
set(QUENDRA_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Where the launcher looks: relative to the folder it lies in ($here), or absolute, and so not
# relocatable, only when the install folders were given as absolute paths.
function(quendra_path_from_bindir out target)
  if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" AND NOT IS_ABSOLUTE "${target}")
    file(RELATIVE_PATH relative /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${target})
    set(${out} "$here/${relative}" PARENT_SCOPE)
  elseif(IS_ABSOLUTE "${target}")
    set(${out} "${target}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${target}" PARENT_SCOPE)
  endif()
endfunction()
quendra_path_from_bindir(QUENDRA_LAUNCHER_TEXTURES ${QUENDRA_TEXTURES_SUBDIR})
quendra_path_from_bindir(QUENDRA_LAUNCHER_BINARY ${QUENDRA_BINARY_SUBDIR}/quendra-burger)
list(JOIN quendra_texture_file_names " " QUENDRA_IMAGE_NAMES)
configure_file(packaging/quendra-burger.in ${QUENDRA_PACKAGING_OUT}/quendra-burger @ONLY)

configure_file(packaging/quendra-burger.6.in ${QUENDRA_PACKAGING_OUT}/quendra-burger.6 @ONLY)
configure_file(packaging/${QUENDRA_APP_ID}.metainfo.xml.in ${QUENDRA_PACKAGING_OUT}/${QUENDRA_APP_ID}.metainfo.xml
  @ONLY)
configure_file(packaging/changelog.Debian.in ${QUENDRA_PACKAGING_OUT}/changelog.Debian @ONLY)

# Compressed as Debian wants them: best compression, no name or time stamp inside.
find_program(QUENDRA_GZIP gzip REQUIRED)
set(quendra_gzipped "")
foreach(file quendra-burger.6 changelog.Debian)
  add_custom_command(OUTPUT ${QUENDRA_PACKAGING_OUT}/${file}.gz
    COMMAND ${QUENDRA_GZIP} -9nkf ${QUENDRA_PACKAGING_OUT}/${file}
    DEPENDS ${QUENDRA_PACKAGING_OUT}/${file}
    COMMENT "Compressing ${file}"
    VERBATIM)
  list(APPEND quendra_gzipped ${QUENDRA_PACKAGING_OUT}/${file}.gz)
endforeach()
add_custom_target(quendra_compressed_docs ALL DEPENDS ${quendra_gzipped})

# Icons in the sizes desktop menus use, scaled from the top-bun tile at build time and
# written with libpng.
find_package(PNG)
if(NOT PNG_FOUND)
  message(FATAL_ERROR "The icon maker writes PNG files with libpng. "
    "Install it (Debian: sudo apt-get install libpng-dev) and configure again.")
endif()
add_executable(quendra-make-icon tools/make_icon.cpp)
target_link_libraries(quendra-make-icon PRIVATE quendra_assets PNG::PNG)
set(QUENDRA_ICON_SIZES 48 64 128 256)
set(quendra_icon_files "")
foreach(size IN LISTS QUENDRA_ICON_SIZES)
  set(icon ${QUENDRA_PACKAGING_OUT}/icons/${size}x${size}/apps/quendra-burger.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUENDRA_PACKAGING_OUT}/icons/${size}x${size}/apps
    COMMAND quendra-make-icon ${QUENDRA_TEXTURE_DIR}/bun.ppm ${size} ${icon}
    DEPENDS quendra-make-icon ${QUENDRA_TEXTURE_DIR}/bun.ppm
    COMMENT "Drawing the ${size} px icon"
    VERBATIM)
  list(APPEND quendra_icon_files ${icon})
endforeach()
add_custom_target(quendra_icons ALL DEPENDS ${quendra_icon_files})
add_dependencies(quendra_icons quendra_textures)

# Whatever builds the game builds all that its install takes, so that cmake --install works after
# any build of it (tools/play.sh builds the game alone). Should a file still be missing, the
# install stops before it copies anything, rather than leaving half a tree.
add_dependencies(quendra-burger quendra_icons quendra_compressed_docs)
set(quendra_install_inputs $<TARGET_FILE:quendra-burger> ${quendra_texture_files} ${quendra_gzipped}
  ${quendra_icon_files} ${QUENDRA_PACKAGING_OUT}/quendra-burger ${QUENDRA_PACKAGING_OUT}/${QUENDRA_APP_ID}.metainfo.xml)
install(CODE "
  foreach(input IN ITEMS ${quendra_install_inputs})
    if(NOT EXISTS \"\${input}\")
      message(FATAL_ERROR \"Nothing was installed: \${input} is not built yet. \"
        \"Build the game first: cmake --build ${CMAKE_BINARY_DIR}\")
    endif()
  endforeach()")
install(TARGETS quendra-burger RUNTIME DESTINATION ${QUENDRA_BINARY_SUBDIR})
install(DIRECTORY ${QUENDRA_TEXTURE_DIR}/ DESTINATION ${QUENDRA_TEXTURES_SUBDIR})
install(PROGRAMS ${QUENDRA_PACKAGING_OUT}/quendra-burger DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/${QUENDRA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUENDRA_PACKAGING_OUT}/${QUENDRA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${QUENDRA_PACKAGING_OUT}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${QUENDRA_PACKAGING_OUT}/quendra-burger.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${QUENDRA_PACKAGING_OUT}/changelog.Debian.gz DESTINATION ${QUENDRA_DOC_SUBDIR})

# The Debian package: cpack -G DEB in the build folder. Its dependencies come from
# dpkg-shlibdeps (Debian package dpkg-dev), run on the game's program.
set(CPACK_PACKAGE_NAME quendra-burger)
set(CPACK_PACKAGE_VENDOR "The Quendra Burger Simulator developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "conveyor-belt burger building arcade game")
# Lines of at most 80 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quendra Burger Simulator is a small real-time 3D arcade game for one player."
  "Burgers ride a conveyor belt in clamshell boxes; the player takes lettuce,"
  "pickles, mayonnaise, mustard, ketchup or the top bun from a palette and puts"
  "them on the burgers so that each matches the order on the board. Wasted"
  "burgers speed the belt up, and from level 2 on the whole kitchen slowly turns.")
set(CPACK_PACKAGE_CONTACT "${QUENDRA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUENDRA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUENDRA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# An export to a video runs the ffmpeg program; pictures and everything else need nothing more.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS ffmpeg)
# Debian keeps the commands of games in /usr/games: the staged launcher moves there from
# bin/, a sibling folder, so its way to the images and the program stays the same.
configure_file(packaging/games_layout.cmake.in ${QUENDRA_PACKAGING_OUT}/games_layout.cmake @ONLY)
# Stripped as Debian strips, and the same bytes from every run on the same sources: CPack gives
# every member the time SOURCE_DATE_EPOCH names.
set(QUENDRA_CHANGELOG_EPOCH 1798617600)  # the date of the changelog's entry, 30 Dec 2026 08:00 UTC
configure_file(packaging/package_time.cmake.in ${QUENDRA_PACKAGING_OUT}/package_time.cmake @ONLY)
configure_file(packaging/staged_program.cmake.in ${QUENDRA_PACKAGING_OUT}/staged_program.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${QUENDRA_PACKAGING_OUT}/package_time.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${QUENDRA_PACKAGING_OUT}/games_layout.cmake ${QUENDRA_PACKAGING_OUT}/staged_program.cmake)
include(CPack)
