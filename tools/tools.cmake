# Build-time tools: the texture generator and what it writes.

find_package(Freetype)
if(NOT FREETYPE_FOUND)
  message(FATAL_ERROR "The texture generator needs FreeType to draw the board's glyphs. "
    "Install it (Debian: sudo apt-get install libfreetype-dev) and configure again.")
endif()

# The glyph font, DejaVu Sans Bold: asked of fontconfig first, then looked for in the
# usual font folders.
if(NOT QUENDRA_GLYPH_FONT OR NOT EXISTS "${QUENDRA_GLYPH_FONT}")
  unset(QUENDRA_GLYPH_FONT CACHE)
  find_program(QUENDRA_FC_MATCH fc-match)
  if(QUENDRA_FC_MATCH)
    execute_process(COMMAND ${QUENDRA_FC_MATCH} -f "%{file}" "DejaVu Sans:style=Bold"
      OUTPUT_VARIABLE matched_font ERROR_QUIET RESULT_VARIABLE match_status)
    if(match_status EQUAL 0 AND matched_font MATCHES "DejaVuSans-Bold\\.ttf$" AND EXISTS "${matched_font}")
      set(QUENDRA_GLYPH_FONT "${matched_font}" CACHE FILEPATH "Font of the board's glyphs")
    endif()
  endif()
  find_file(QUENDRA_GLYPH_FONT DejaVuSans-Bold.ttf
    PATHS /usr/share/fonts /usr/local/share/fonts $ENV{HOME}/.local/share/fonts $ENV{HOME}/.fonts
    PATH_SUFFIXES truetype/dejavu dejavu TTF truetype
    NO_DEFAULT_PATH)
endif()
if(NOT QUENDRA_GLYPH_FONT)
  message(FATAL_ERROR "The board's glyphs are drawn with DejaVu Sans Bold, and no DejaVuSans-Bold.ttf "
    "was found through fontconfig or in /usr/share/fonts. Install it (Debian: sudo apt-get install "
    "fonts-dejavu-core) or pass -DQUENDRA_GLYPH_FONT=/path/to/DejaVuSans-Bold.ttf.")
endif()
message(STATUS "Glyph font: ${QUENDRA_GLYPH_FONT}")

add_executable(quendra-make-textures tools/make_textures.cpp)
target_link_libraries(quendra-make-textures PRIVATE quendra_assets Freetype::Freetype)

# The images under the names the game reads, taken from the game's own table, as many as its
# count of textures (game/game_state.h) says.
set(quendra_texture_table ${CMAKE_SOURCE_DIR}/assets/texture_files.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${quendra_texture_table})
file(STRINGS ${quendra_texture_table} quendra_texture_lines REGEX "\"[^\"]+\\.ppm\"")
string(REGEX MATCHALL "\"[^\"]+\\.ppm\"" quendra_quoted_names "${quendra_texture_lines}")
string(REPLACE "\"" "" quendra_texture_file_names "${quendra_quoted_names}")  # text-0.ppm ... floor.ppm
list(TRANSFORM quendra_texture_file_names PREPEND ${QUENDRA_TEXTURE_DIR}/ OUTPUT_VARIABLE quendra_texture_files)
set(quendra_game_state_header ${CMAKE_SOURCE_DIR}/game/game_state.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${quendra_game_state_header})
file(STRINGS ${quendra_game_state_header} quendra_texture_count_line REGEX "textureCount = [0-9]+")
string(REGEX MATCH "textureCount = ([0-9]+)" quendra_texture_count_line "${quendra_texture_count_line}")
set(QUENDRA_TEXTURE_COUNT ${CMAKE_MATCH_1})
list(LENGTH quendra_texture_files quendra_texture_names)
if(NOT QUENDRA_TEXTURE_COUNT OR NOT quendra_texture_names EQUAL QUENDRA_TEXTURE_COUNT)
  message(FATAL_ERROR "assets/texture_files.cpp names ${quendra_texture_names} images, "
    "and game/game_state.h counts ${QUENDRA_TEXTURE_COUNT}")
endif()

add_custom_command(OUTPUT ${quendra_texture_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUENDRA_TEXTURE_DIR}
  COMMAND quendra-make-textures ${QUENDRA_TEXTURE_DIR} ${QUENDRA_GLYPH_FONT}
  DEPENDS quendra-make-textures ${QUENDRA_GLYPH_FONT}
  COMMENT "Drawing the game's images into ${QUENDRA_TEXTURE_DIR}"
  VERBATIM)
add_custom_target(quendra_textures ALL DEPENDS ${quendra_texture_files})
add_dependencies(quendra-burger quendra_textures)

# All the images on one sheet for the docs: cmake --build build --target quendra-contact-sheet
find_program(QUENDRA_PNMTOPNG pnmtopng)
set(quendra_sheet_ppm ${CMAKE_BINARY_DIR}/contact-sheet.ppm)
if(QUENDRA_PNMTOPNG)
  set(quendra_sheet_png_command sh -c "\"$0\" \"$1\" > \"$2\"" ${QUENDRA_PNMTOPNG} ${quendra_sheet_ppm}
    ${CMAKE_SOURCE_DIR}/docs/contact-sheet.png)
else()
  set(quendra_sheet_png_command ${CMAKE_COMMAND} -E echo
    "pnmtopng is missing (Debian package netpbm); the sheet is left at ${quendra_sheet_ppm}")
endif()
add_custom_target(quendra-contact-sheet
  COMMAND quendra-make-textures --contact-sheet ${QUENDRA_TEXTURE_DIR} ${quendra_sheet_ppm}
  COMMAND ${quendra_sheet_png_command}
  DEPENDS quendra_textures
  COMMENT "Writing docs/contact-sheet.png"
  VERBATIM)
