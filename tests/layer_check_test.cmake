# The layer checks (tools/layers.cmake) refuse each way of reaching past a folder's lists: a scratch
# copy of the tree is configured and built once as it is, then each plant of the table below is
# made in turn, one program built, and the build must fail with the check's own message.
#   cmake -DSOURCE_DIR=. -DSCRATCH=build/tests/layer_check -DGENERATOR="Unix Makefiles" -P layer_check_test.cmake
# QUENDRA_CHECK_JOBS in the environment sets the build's jobs (all the cores by default).
cmake_minimum_required(VERSION 3.25)
if(DEFINED ENV{QUENDRA_CHECK_JOBS})
  set(jobs $ENV{QUENDRA_CHECK_JOBS})
else()
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
set(tree ${SCRATCH}/source)
set(build ${SCRATCH}/build)

# The tree as it is, without its version control and build folders.
file(REMOVE_RECURSE ${SCRATCH})
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
file(REAL_PATH ${SCRATCH} scratch_real)
foreach(entry IN LISTS entries)
  file(REAL_PATH ${SOURCE_DIR}/${entry} entry_real)
  cmake_path(IS_PREFIX entry_real ${scratch_real} NORMALIZE holds_scratch)
  if(entry STREQUAL ".git" OR entry MATCHES "^build" OR holds_scratch)
    continue()
  endif()
  file(COPY ${SOURCE_DIR}/${entry} DESTINATION ${tree})
endforeach()

# Builds TARGET; OUTPUT gets what the build printed, STATUS its exit status.
function(build_target target out_status out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target ${target} -j ${jobs}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_status} ${status} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

# Files are changed and put back with a new time, so that the build sees each change.
set(touched "")
set(made "")
function(edit_file file from to)
  file(READ ${tree}/${file} text)
  string(FIND "${text}" "${from}" at)
  if(at LESS 0)
    message(FATAL_ERROR "The plant's anchor \"${from}\" is not in ${file} any more: the table needs another")
  endif()
  if(NOT file IN_LIST touched)
    file(WRITE ${SCRATCH}/originals/${file} "${text}")
    set(touched ${touched} ${file} PARENT_SCOPE)
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${tree}/${file} "${text}")
endfunction()
function(put_back)
  foreach(file IN LISTS touched)
    file(READ ${SCRATCH}/originals/${file} text)
    file(WRITE ${tree}/${file} "${text}")
  endforeach()
  foreach(file IN LISTS made)
    file(REMOVE ${tree}/${file})
  endforeach()
  set(touched "" PARENT_SCOPE)
  set(made "" PARENT_SCOPE)
endfunction()

# A plant: every occurrence of FROM in FILE of the copy made TO, or a file added to the copy.
function(plant_edit file from to)
  edit_file(${file} "${from}" "${to}")
  set(touched ${touched} PARENT_SCOPE)
endfunction()
function(plant_file file content)
  file(WRITE ${tree}/${file} "${content}")
  set(made ${made} ${file} PARENT_SCOPE)
endfunction()

# The end of one row of the table: builds TARGET with the plants made since the last row, expects
# it to fail with a message that matches EXPECTED, and puts the copy back.
set(failures "")
function(expect_refusal name target expected)
  build_target(${target} status output)
  if(status EQUAL 0)
    set(failure "${name}: ${target} was built with the plant in place")
  elseif(NOT output MATCHES "${expected}")
    set(failure "${name}: building ${target} failed, without the message /${expected}/:\n${output}")
  else()
    message(STATUS "${name}: refused, building ${target}")
  endif()
  if(failure)
    message(STATUS "${failure}")
    string(APPEND failures "\n${failure}")
  endif()
  put_back()
  set(touched "" PARENT_SCOPE)
  set(made "" PARENT_SCOPE)
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${build} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Debug
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The scratch copy does not configure:\n${output}")
endif()
# Each kind of program: a test of the rules (which links the rules' objects, not quendra_game), a
# build tool, the game, a test of the session, the icon maker and the benchmark.
set(programs rules_orders_test quendra-make-textures quendra-burger app_recorder_test quendra-make-icon
  quendra-frame-benchmark)
build_target("${programs}" status output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The scratch copy does not build as it is:\n${output}")
endif()

# The plants, one at a time: each reaches past its folder's lists in another way.
set(own_header [[#include "game/belt.h"]])
plant_edit(game/belt.cpp "${own_header}" "${own_header}\n#include \"game/../app/app_state.h\"")
expect_refusal("(a) a path through ../ from game/ into app/" rules_orders_test
  [[game/belt\.cpp: reads app/app_state\.h \(as "[^"]*/game/\.\./app/app_state\.h"\), and game/ may read only itself and base/]])

set(own_header [[#include "game/orders.h"]])
plant_edit(game/orders.cpp "${own_header}" "${own_header}\n#define UP \"app/app_state.h\"\n#include UP")
expect_refusal("(b) an include through a macro" quendra-make-textures
  [[game/orders\.cpp: reads app/app_state\.h .*Layer check failed: quendra_game's objects]])

set(own_header [[#include "game/board.h"]])
plant_file(game/belt_up.inc "#include \"app/app_state.h\"\n")
plant_edit(game/board.cpp "${own_header}" "${own_header}\n#include \"game/belt_up.inc\"")
expect_refusal("(c) an upward include in a file of another ending" quendra-burger
  [[game/board\.cpp: reads app/app_state\.h]])

set(own_header [[#include "session/session.h"]])
plant_edit(session/session.cpp "${own_header}" "${own_header}\n#include \"render/selection_list.h\"")
expect_refusal("(d) a GL header reaching session/ through a render/ header" app_recorder_test
  [[session/session\.cpp: reads [^ ]*/GL/gl\.h \(GL\).*, and session/ forbids GL, X11 headers]])

plant_edit(session/session.cpp "${own_header}" "${own_header}\n#include \"render/selection_list.h\"")
plant_edit(session/session.cmake "READS input" "READS input render")
expect_refusal("(d) again, with render/ among the folders session/ reads" quendra-make-icon
  [[session/session\.cpp: reads [^ ]*/GL/gl\.h \(GL\).*, and session/ forbids GL, X11 headers]])

plant_edit(game/window_size.h "#pragma once" "#pragma once\n#include \"app/app_state.h\"")
expect_refusal("an upward include in a header that no file of its own folder includes" quendra-burger
  [[game/window_size\.h \(compiled alone\): reads app/app_state\.h]])

plant_edit(game/frame_stats.cpp "void printStatistics() {"
  "void holdWindowWithinDrawable(int, int);\nvoid printStatistics() {\n    holdWindowWithinDrawable(1, 1);")
expect_refusal("(e) a call from game/ into app/, building the benchmark alone" quendra-frame-benchmark
  [[undefined reference to .holdWindowWithinDrawable\(int, int\).*Layer check failed: game/ calls functions beyond the folders it uses, base/ and theirs]])

if(failures)
  message(FATAL_ERROR "Plants that the layer checks let through:${failures}")
endif()
