# The game's folders as layers: each folder is one library, quendra_<folder>, that may include and
# call only the folders below it. The build checks both on every build of the game:
#   includes  tools/check_includes.cmake reads every file of the folder and fails on an include of a
#             folder above it (and, in game/ and session/, on any GL or X header; in render/,
#             input/ and loop/, on a GLUT header);
#   calls     quendra_<folder>_link_check links every object of the library, whole, against the
#             libraries below it only, so a call into a folder above is an undefined reference.
set(QUENDRA_LAYERS app loop session render input assets game)  # top to bottom
set(QUENDRA_LAYER_CHECKS_DIR ${CMAKE_BINARY_DIR}/layer_checks)
file(CONFIGURE OUTPUT ${QUENDRA_LAYER_CHECKS_DIR}/no_main.cpp CONTENT "int main() { return 0; }\n")
add_custom_target(quendra_layer_checks)

# quendra_layer(folder SOURCES files of the folder... [USES lower folders...] [LIBS other libraries...])
function(quendra_layer folder)
  cmake_parse_arguments(L "" "" "SOURCES;USES;LIBS" ${ARGN})
  list(FIND QUENDRA_LAYERS ${folder} level)
  if(level LESS 0)
    message(FATAL_ERROR "${folder}/ is not one of the layers ${QUENDRA_LAYERS}")
  endif()
  foreach(used IN LISTS L_USES)
    list(FIND QUENDRA_LAYERS ${used} used_level)
    if(NOT used_level GREATER level)
      message(FATAL_ERROR "quendra_${folder} may link only the folders below ${folder}/, not ${used}/")
    endif()
  endforeach()
  set(sources "")
  foreach(source IN LISTS L_SOURCES)
    if(source MATCHES "^\\$<")  # objects of a library of the same folder
      list(APPEND sources ${source})
    else()
      list(APPEND sources ${CMAKE_SOURCE_DIR}/${folder}/${source})
    endif()
  endforeach()
  add_library(quendra_${folder} STATIC ${sources})
  target_include_directories(quendra_${folder} PUBLIC ${CMAKE_SOURCE_DIR})
  list(TRANSFORM L_USES PREPEND quendra_)
  target_link_libraries(quendra_${folder} PUBLIC ${L_USES} ${L_LIBS})

  file(GLOB folder_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*)
  list(FILTER folder_files INCLUDE REGEX "\\.(h|cpp|in)$")
  set(stamp ${QUENDRA_LAYER_CHECKS_DIR}/${folder}.includes)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DFOLDER=${folder} "-DLAYERS=${QUENDRA_LAYERS}"
      -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/tools/check_includes.cmake
    DEPENDS ${folder_files} ${CMAKE_SOURCE_DIR}/tools/check_includes.cmake
    COMMENT "Checking that ${folder}/ includes only the folders below it"
    VERBATIM)
  add_custom_target(quendra_${folder}_includes DEPENDS ${stamp})
  add_dependencies(quendra_${folder} quendra_${folder}_includes)

  add_executable(quendra_${folder}_link_check ${QUENDRA_LAYER_CHECKS_DIR}/no_main.cpp)
  target_link_libraries(quendra_${folder}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,quendra_${folder}>")
  add_dependencies(quendra_layer_checks quendra_${folder}_link_check)
endfunction()
