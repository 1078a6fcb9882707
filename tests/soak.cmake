# The soak: the game in a build that names every GL error after each frame, played by a seeded
# random player for about two minutes (SOAK_SECONDS for longer) while its memory is sampled.

# The shipped game's own sources and libraries, with the check compiled in.
get_target_property(quendra_game_sources quendra-burger SOURCES)
get_target_property(quendra_game_libraries quendra-burger LINK_LIBRARIES)
set(quendra_checked_sources)
foreach(source IN LISTS quendra_game_sources)
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
  list(APPEND quendra_checked_sources ${source})
endforeach()
add_executable(quendra-burger-glcheck ${quendra_checked_sources})
target_compile_definitions(quendra-burger-glcheck PRIVATE QUENDRA_CHECK_GL_ERRORS)
target_link_libraries(quendra-burger-glcheck PRIVATE ${quendra_game_libraries})
add_dependencies(quendra-burger-glcheck quendra_textures)

find_package(Threads REQUIRED)

# The game's heap in use, sampled from inside it by a preloaded library.
add_library(quendra_heap_sampler MODULE support/heap_sampler.cpp)
target_compile_options(quendra_heap_sampler PRIVATE -fno-sanitize=all)
target_link_libraries(quendra_heap_sampler PRIVATE Threads::Threads)

add_executable(soak_test soak_test.cpp)
target_include_directories(soak_test PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(soak_test PRIVATE quendra_test_process GTest::gtest GTest::gtest_main)
target_compile_definitions(soak_test PRIVATE QUENDRA_CHECKED_GAME_PATH="$<TARGET_FILE:quendra-burger-glcheck>"
  QUENDRA_TEXTURE_DIR="${QUENDRA_TEXTURE_DIR}" QUENDRA_HEAP_SAMPLER="$<TARGET_FILE:quendra_heap_sampler>")
add_dependencies(soak_test quendra-burger-glcheck quendra_heap_sampler)
add_test(NAME soak_test COMMAND bash ${QUENDRA_WITH_XVFB} $<TARGET_FILE:soak_test>)
# Two minutes of play and the game's start and end. A run longer than about eight minutes goes
# by hand: SOAK_SECONDS=3600 bash tests/support/with-xvfb.sh build/tests/soak_test
# Its cost puts it first, beside the other tests, even on a clean clone with no timings yet.
set_tests_properties(soak_test PROPERTIES LABELS soak TIMEOUT 600 COST 1000)
