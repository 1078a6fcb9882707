# The game's folders as layers: each folder is one library, quendra_<folder>, declared bottom first:
#   quendra_layer(folder SOURCES files... [USES folders...] [READS folders...] [FORBIDS families...]
#                 [LIBS libraries...])
# USES    the folders it may include and call, each declared before it; what they use comes with them.
# READS   the folders whose headers it may include but not call, for their types (it links no library
#         of theirs): session/ takes the input record's type from input/.
# FORBIDS the families of system headers that no object of the folder may read, even through another
#         folder's header: GL (GL/, EGL/, GLES*/; GLUT's headers sit in GL/ too), GLUT (GL/glut.h and
#         freeglut's), GLX (GL/glx*.h), X11 (X11/); e.g. FORBIDS GL X11 for game/, FORBIDS GLUT for a folder that may
#         draw but not talk to the toolkit. A new family is one more quendra_header_family() below.
# A new folder is one more call, after the calls of the folders it uses (and its name in the USES of
# those that use it).
# The build holds each folder to its lists, and every program of the build waits for both checks:
#   includes  quendra_<folder>_includes, between the compile of the folder's objects and its library:
#             tools/check_includes.cmake reads the dependency list the compiler wrote for each object
#             (-MD), and for each of the folder's headers compiled alone, and fails on a file of any
#             folder it neither uses nor reads, however it was reached, and on a forbidden header;
#   calls     quendra_<folder>_link_check links every object of the library, whole, against the
#             libraries it uses only, so a call into any other folder is an undefined reference.
# The include check tells the build's own files from the folders' by where they lie.
if(CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  message(FATAL_ERROR "Build in a folder of its own (cmake -S . -B build): the layer checks cannot tell "
    "the files the build writes from the source folders' when both are one folder.")
endif()
set(QUENDRA_LAYER_CHECKS_DIR ${CMAKE_BINARY_DIR}/layer_checks)
# The objects' commands, for the include check where the build tool keeps no dependency list.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
file(CONFIGURE OUTPUT ${QUENDRA_LAYER_CHECKS_DIR}/no_main.cpp CONTENT "int main() { return 0; }\n")
add_custom_target(quendra_layer_checks)

# A family of system headers, by a pattern of the path the compiler read it from.
function(quendra_header_family name pattern)
  set_property(GLOBAL PROPERTY QUENDRA_HEADER_FAMILY_${name} "${pattern}")
endfunction()
quendra_header_family(GL "/(GL|EGL|GLES[0-9]*)/[^/]+$")
quendra_header_family(GLUT "/GL/(glut|freeglut[a-z_]*)\\.h$")
quendra_header_family(GLX "/GL/glx[a-z_]*\\.h$")
quendra_header_family(X11 "/X11/")

function(quendra_layer folder)
  cmake_parse_arguments(L "" "" "SOURCES;USES;READS;FORBIDS;LIBS" ${ARGN})
  get_property(declared GLOBAL PROPERTY QUENDRA_LAYERS)
  if(folder IN_LIST declared)
    message(FATAL_ERROR "${folder}/ is declared twice as a layer")
  endif()
  set(reach "")  # the folders whose files it may read: those it uses or reads, and theirs in turn
  foreach(used IN LISTS L_USES L_READS)
    if(NOT used IN_LIST declared)
      message(FATAL_ERROR "quendra_${folder} uses or reads ${used}/, which is not declared before it "
        "(the layers so far, bottom first: ${declared})")
    endif()
    get_property(used_reach GLOBAL PROPERTY QUENDRA_LAYER_REACH_${used})
    list(APPEND reach ${used} ${used_reach})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL PROPERTY QUENDRA_LAYER_REACH_${folder} "${reach}")
  set_property(GLOBAL APPEND PROPERTY QUENDRA_LAYERS ${folder})

  # The folder's objects are compiled apart from its library, so that the check comes between.
  list(TRANSFORM L_USES PREPEND quendra_ OUTPUT_VARIABLE used_libraries)
  set(own_sources "")
  set(objects "")
  set(object_libraries "")
  foreach(source IN LISTS L_SOURCES)
    if(source MATCHES "^\\$<TARGET_OBJECTS:([^>]+)>$")  # objects of a library of the same folder
      list(APPEND objects ${source})
      list(APPEND object_libraries ${CMAKE_MATCH_1})
    else()
      list(APPEND own_sources ${CMAKE_SOURCE_DIR}/${folder}/${source})
    endif()
  endforeach()
  # Each header of the folder compiled alone too, so that one that none of the folder's own files
  # includes is judged as the folder's all the same; the library holds nothing of these.
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${folder} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  set(units "")
  foreach(header IN LISTS headers)
    set(unit ${QUENDRA_LAYER_CHECKS_DIR}/headers/${folder}/${header}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${folder}/${header}\"\n")
    list(APPEND units ${unit})
  endforeach()
  foreach(part IN ITEMS objects headers)
    if(part STREQUAL "objects")
      set(part_sources ${own_sources})
    else()
      set(part_sources ${units})
    endif()
    if(part_sources)
      add_library(quendra_${folder}_${part} OBJECT ${part_sources})
      target_include_directories(quendra_${folder}_${part} PRIVATE ${CMAKE_SOURCE_DIR})
      target_link_libraries(quendra_${folder}_${part} PRIVATE ${used_libraries} ${L_LIBS})
      list(APPEND objects "$<TARGET_OBJECTS:quendra_${folder}_${part}>")
      list(APPEND object_libraries quendra_${folder}_${part})
    endif()
  endforeach()
  set(library_objects ${objects})
  list(FILTER library_objects EXCLUDE REGEX "_headers>$")
  add_library(quendra_${folder} STATIC ${library_objects})
  set_target_properties(quendra_${folder} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(quendra_${folder} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(quendra_${folder} PUBLIC ${used_libraries} ${L_LIBS})

  # What the check reads: the folder's lists, the patterns it forbids and the objects to judge.
  set(settings "set(FOLDER ${folder})\nset(REACH \"${reach}\")\nset(FORBIDS \"${L_FORBIDS}\")\n")
  foreach(family IN LISTS L_FORBIDS)
    get_property(pattern GLOBAL PROPERTY QUENDRA_HEADER_FAMILY_${family})
    if(NOT pattern)
      message(FATAL_ERROR "quendra_${folder} forbids ${family}, which is no family of headers (tools/layers.cmake)")
    endif()
    string(APPEND settings "set(FAMILY_${family} [==[${pattern}]==])\n")
  endforeach()
  string(APPEND settings "set(SOURCE_DIR [==[${CMAKE_SOURCE_DIR}]==])\nset(BINARY_DIR [==[${CMAKE_BINARY_DIR}]==])\n"
    "set(HEADER_UNITS [==[${QUENDRA_LAYER_CHECKS_DIR}/headers]==])\n"
    "set(OBJECTS [==[${objects}]==])\n")
  set(settings_file ${QUENDRA_LAYER_CHECKS_DIR}/$<CONFIG>/${folder}.cmake)
  file(GENERATE OUTPUT ${settings_file} CONTENT "${settings}")
  set(stamp ${QUENDRA_LAYER_CHECKS_DIR}/$<CONFIG>/${folder}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings_file} -P ${CMAKE_SOURCE_DIR}/tools/check_includes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${objects} ${settings_file} ${CMAKE_SOURCE_DIR}/tools/check_includes.cmake
    COMMENT "Checking what quendra_${folder}'s objects include"
    VERBATIM)
  add_custom_target(quendra_${folder}_includes DEPENDS ${stamp})
  add_dependencies(quendra_${folder}_includes ${object_libraries})
  add_dependencies(quendra_${folder} quendra_${folder}_includes)

  add_executable(quendra_${folder}_link_check ${QUENDRA_LAYER_CHECKS_DIR}/no_main.cpp)
  target_link_libraries(quendra_${folder}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,quendra_${folder}>")
  if(L_USES)
    list(JOIN L_USES "/, " shown_uses)
    set(shown_uses "the folders it uses, ${shown_uses}/ and theirs")
  else()
    set(shown_uses "its own")
  endif()
  set_target_properties(quendra_${folder}_link_check PROPERTIES QUENDRA_LINK_CHECK TRUE
    CXX_LINKER_LAUNCHER "sh;${CMAKE_SOURCE_DIR}/tools/link_check.sh;${folder};${folder}/ calls functions beyond ${shown_uses}")
  add_dependencies(quendra_layer_checks quendra_${folder}_link_check)
endfunction()

# Every program of the build waits for the checks, so that building any one of them alone fails
# when a check fails. Run at the end of the top folder, when all the programs are declared.
function(quendra_programs_wait_for_layer_checks)
  set(folders ${CMAKE_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(is_check ${target} QUENDRA_LINK_CHECK)
      if(type STREQUAL "EXECUTABLE" AND NOT is_check)
        add_dependencies(${target} quendra_layer_checks)
      endif()
    endforeach()
  endwhile()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quendra_programs_wait_for_layer_checks)
