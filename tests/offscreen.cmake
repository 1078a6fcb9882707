# Tests of the front-end with no display: the frame choice, the offscreen context, the sinks.

# Which turn each exported frame shows.
quendra_unit_test(offscreen_frame_choice_test SOURCES offscreen_frame_choice_test.cpp LIBS quendra_offscreen)

# The context with no display: its profile, depth, selection and read-back; none without EGL's vendor.
add_executable(offscreen_context_probe offscreen_context_probe.cpp)
target_link_libraries(offscreen_context_probe PRIVATE quendra_offscreen)
quendra_unit_test(offscreen_context_test SOURCES offscreen_context_test.cpp
  LIBS quendra_offscreen quendra_test_support OpenGL::GLU)
target_compile_definitions(offscreen_context_test PRIVATE QUENDRA_CONTEXT_PROBE="$<TARGET_FILE:offscreen_context_probe>")
add_dependencies(offscreen_context_test offscreen_context_probe)

# The sinks against real files and the real ffmpeg: pictures read back, videos measured by ffprobe.
add_library(quendra_test_export STATIC support/export_frames.cpp)
target_include_directories(quendra_test_export PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quendra_test_export PUBLIC quendra_offscreen quendra_test_support PNG::PNG)
quendra_unit_test(offscreen_sinks_test SOURCES offscreen_sinks_test.cpp LIBS quendra_test_export)

# Exports that cannot be made whole: ffmpeg missing or killed, a full disk, an unwritable folder, SIGTERM.
quendra_unit_test(offscreen_export_faults_test SOURCES offscreen_export_faults_test.cpp LIBS quendra_test_export)

# The progress bar on a terminal against the closing line on a pipe.
quendra_unit_test(offscreen_progress_test SOURCES offscreen_progress_test.cpp LIBS quendra_test_export)

# --verify against the stored sessions' output and against the windowed replay of changed ones.
quendra_game_test(offscreen_verify_test SOURCES offscreen_verify_test.cpp LIBS quendra_test_support)
target_compile_definitions(offscreen_verify_test PRIVATE QUENDRA_GAME_PATH="$<TARGET_FILE:quendra-burger>"
  QUENDRA_TEXTURE_DIR="${QUENDRA_TEXTURE_DIR}" QUENDRA_RECORDINGS_DIR="${CMAKE_SOURCE_DIR}/tests/recordings")
add_dependencies(offscreen_verify_test quendra-burger)

# An export's frames against the windowed replay's back buffer at the same turns.
quendra_game_test(offscreen_export_pixels_test SOURCES offscreen_export_pixels_test.cpp LIBS quendra_test_export quendra_app)
target_compile_definitions(offscreen_export_pixels_test PRIVATE QUENDRA_GAME_PATH="$<TARGET_FILE:quendra-burger>"
  QUENDRA_TEXTURE_DIR="${QUENDRA_TEXTURE_DIR}" QUENDRA_RECORDINGS_DIR="${CMAKE_SOURCE_DIR}/tests/recordings")
add_dependencies(offscreen_export_pixels_test quendra-burger)

# The export as a player runs it: videos measured by ffprobe, ffmpeg missing or killed, SIGTERM,
# recordings that diverge or were cut short.
quendra_unit_test(offscreen_export_run_test SOURCES offscreen_export_run_test.cpp LIBS quendra_test_support LABEL game)
target_compile_definitions(offscreen_export_run_test PRIVATE QUENDRA_GAME_PATH="$<TARGET_FILE:quendra-burger>"
  QUENDRA_TEXTURE_DIR="${QUENDRA_TEXTURE_DIR}" QUENDRA_RECORDINGS_DIR="${CMAKE_SOURCE_DIR}/tests/recordings")
add_dependencies(offscreen_export_run_test quendra-burger)
