# Tests of the render area.

find_package(X11 REQUIRED)

# Drawing steps in a real window: GL state, pixels from the start-up camera, vertices sent, picks.
quendra_window_test(render_window_test SOURCES render_window_test.cpp
  LIBS quendra_test_window X11::X11 OpenGL::GLX)

# The real game as a player sees it: a spawned burger's box on the belt, the board read off the slab.
quendra_game_test(render_game_test SOURCES render_game_test.cpp LIBS quendra_test_process)

# The warm-up before the first frame: nothing printed, shown or changed.
quendra_window_test(render_warm_up_test SOURCES render_warm_up_test.cpp LIBS quendra_test_window)

# The selection pass from its compiled display list against the same pass in immediate mode:
# the same hit records over a grid of clicks and many scenes.
quendra_window_test(render_selection_list_test SOURCES render_selection_list_test.cpp LIBS quendra_test_window)

# The selection pass in immediate mode when no list can be had: the same hits, one line on standard error.
quendra_window_test(render_selection_fallback_test SOURCES render_selection_fallback_test.cpp LIBS quendra_test_window)

# The game's own wire cube against GLUT's: the same pixels and hits through several placements.
# Against the game's cube drawn offscreen by a program of its own with no display, too.
add_executable(offscreen_cube_probe offscreen_cube_probe.cpp support/cube_placements.cpp)
target_include_directories(offscreen_cube_probe PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(offscreen_cube_probe PRIVATE quendra_offscreen quendra_app)
quendra_window_test(render_wire_cube_test SOURCES render_wire_cube_test.cpp support/cube_placements.cpp
  LIBS quendra_test_window)
target_compile_definitions(render_wire_cube_test PRIVATE QUENDRA_CUBE_PROBE="$<TARGET_FILE:offscreen_cube_probe>")
add_dependencies(render_wire_cube_test offscreen_cube_probe)
