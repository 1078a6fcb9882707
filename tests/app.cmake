# Tests of the app area: the frame clock with a scripted wall clock, the idle turn, the handlers,
# and the whole game under Xvfb.
# The game's own clock (game/frame_clock.cpp) over a scripted clock_gettime; an overflow in its
# arithmetic fails the test in the sanitizer build.
quendra_unit_test(app_frame_clock_test SOURCES app_frame_clock_test.cpp support/scripted_clock.cpp
  LIBS quendra_game quendra_test_support)
target_link_options(app_frame_clock_test PRIVATE -Wl,--wrap=clock_gettime)

# The real idle handler: what each of its steps did with the turn's frame time.
quendra_window_test(app_idle_turn_test SOURCES app_idle_turn_test.cpp LIBS quendra_test_window)

quendra_window_test(app_handlers_test SOURCES app_handlers_test.cpp LIBS quendra_test_window)
quendra_game_test(app_game_test SOURCES app_game_test.cpp LIBS quendra_test_process)

# The real game with the X server's key repeat on and fast: a held key acts once. Xlib sets the
# repeat and shows, in a window of the test's own, that the server repeats a held key.
quendra_game_test(app_key_repeat_test SOURCES app_key_repeat_test.cpp LIBS quendra_test_process X11::X11)

# The real game started with closed descriptors, a reader that leaves, and ending signals.
quendra_game_test(app_process_faults_test SOURCES app_process_faults_test.cpp LIBS quendra_test_process)

# The real game ended at the X level (its window destroyed, its client killed, its server gone) in
# each mode, each case on an Xvfb of its own; and started with a gone window manager's property.
quendra_game_test(app_x_endings_test SOURCES app_x_endings_test.cpp LIBS quendra_test_process X11::X11)

# The watch's X error handler in processes of the test's own: which errors end the game, and how.
quendra_window_test(app_x_errors_test SOURCES app_x_errors_test.cpp LIBS quendra_test_window)

# The real game in a folder of bad images: quick start, each named once, a served order replayed.
quendra_game_test(app_bad_images_test SOURCES app_bad_images_test.cpp LIBS quendra_test_process)
target_compile_definitions(app_bad_images_test PRIVATE QUENDRA_TEXTURE_DIR="${QUENDRA_TEXTURE_DIR}")

# The real game under a preloaded clock_gettime that a control file sets back, steps on or stops:
# the wall clock, or the game's own monotonic clock; and the rides through such a clock replayed
# from a recording the test writes.
add_library(quendra_clock_shim MODULE support/clock_shim.cpp)
target_compile_options(quendra_clock_shim PRIVATE -fno-sanitize=all)
target_link_libraries(quendra_clock_shim PRIVATE ${CMAKE_DL_LIBS})
quendra_game_test(app_clock_faults_test SOURCES app_clock_faults_test.cpp LIBS quendra_test_process)
target_compile_definitions(app_clock_faults_test PRIVATE QUENDRA_CLOCK_SHIM="$<TARGET_FILE:quendra_clock_shim>"
  QUENDRA_GAME_PATH="$<TARGET_FILE:quendra-burger>" QUENDRA_TEXTURE_DIR="${QUENDRA_TEXTURE_DIR}")
add_dependencies(app_clock_faults_test quendra_clock_shim)
# Its wall clock stepped during a whole ride takes the ride's real time: run apart, as a timing test.
set_tests_properties(app_clock_faults_test PROPERTIES ENVIRONMENT "GTEST_FILTER=-ClockFaultsTest.TheWallClock*")
add_test(NAME app_wall_clock_step_test COMMAND bash ${QUENDRA_WITH_XVFB} $<TARGET_FILE:app_clock_faults_test>)
set_tests_properties(app_wall_clock_step_test PROPERTIES ENVIRONMENT "GTEST_FILTER=ClockFaultsTest.TheWallClock*" TIMEOUT 600
  LABELS timing RUN_SERIAL TRUE)

# Recording and replay: the line format and its bad files without a window; recorded sessions
# played back by the real game under Xvfb.
quendra_unit_test(app_recording_format_test SOURCES app_recording_format_test.cpp
  LIBS quendra_session quendra_test_support)
# The recorder in-process, fed the ends of every range; and the real game recording through every
# ending, a start that fails, a disk that is full and a FIFO whose reader goes away.
quendra_unit_test(app_recorder_test SOURCES app_recorder_test.cpp LIBS quendra_session quendra_test_support)
quendra_game_test(app_recording_test SOURCES app_recording_test.cpp
  LIBS quendra_test_process quendra_session X11::X11)
target_compile_definitions(app_recording_test PRIVATE QUENDRA_RECORDINGS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/recordings")
quendra_game_test(app_replay_test SOURCES app_replay_test.cpp
  LIBS quendra_test_process quendra_test_support)
# The session it records is kept in the build folder for the replay benchmark (bench/replay-benchmark.sh).
# Its dull stretches pass under the clock shim running fast.
target_compile_definitions(app_replay_test PRIVATE QUENDRA_SESSION_RECORDING="${CMAKE_BINARY_DIR}/replay-session.rec"
  QUENDRA_CLOCK_SHIM="$<TARGET_FILE:quendra_clock_shim>")
add_dependencies(app_replay_test quendra_clock_shim)

# Replays that hold: an unmapped or resized window, signals, a misstep found at its turn, the
# player's pointer left alone, and files far larger than a recording.
quendra_game_test(app_replay_robustness_test SOURCES app_replay_robustness_test.cpp LIBS quendra_test_process)

# Recordings with clock readings at the ends of the 64-bit range, each replayed in a child of the test
# process started as the game starts (so that the sanitizer build runs it), and the turn counters.
quendra_xvfb_test(app_replay_spans_test window SOURCES app_replay_spans_test.cpp LIBS quendra_test_window)
target_compile_definitions(app_replay_spans_test PRIVATE QUENDRA_TEXTURE_DIR="${QUENDRA_TEXTURE_DIR}")

# The stored sessions of tests/recordings, replayed by this build: the same exit and console output as
# the first release printed when it recorded them.
quendra_game_test(app_stored_recordings_test SOURCES app_stored_recordings_test.cpp LIBS quendra_test_process)
target_compile_definitions(app_stored_recordings_test PRIVATE
  QUENDRA_RECORDINGS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/recordings")

# The recording parser's fuzzer, built and run like the reader's, in a folder of its own.
add_test(NAME fuzz_recording_parser COMMAND bash ${CMAKE_SOURCE_DIR}/tests/fuzz/run-fuzzer.sh
  ${CMAKE_BINARY_DIR}/fuzz-recording fuzz-recording-parser tests/fuzz/recording-corpus)
set_tests_properties(fuzz_recording_parser PROPERTIES TIMEOUT 600 LABELS fuzz SKIP_RETURN_CODE 77)
# The replay's fuzzer: what the replay's reader takes, replayed through its pace and the game's clock.
add_test(NAME fuzz_replay COMMAND bash ${CMAKE_SOURCE_DIR}/tests/fuzz/run-fuzzer.sh
  ${CMAKE_BINARY_DIR}/fuzz-replay fuzz-replay tests/fuzz/recording-corpus)
set_tests_properties(fuzz_replay PROPERTIES TIMEOUT 600 LABELS fuzz SKIP_RETURN_CODE 77)

# The player of the stored sessions in tests/recordings (tools/make-recordings.sh); built on demand only.
add_executable(quendra-make-recordings EXCLUDE_FROM_ALL support/make_recordings.cpp)
target_include_directories(quendra-make-recordings PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quendra-make-recordings PRIVATE quendra_test_process)

# The real game's window read back from the X server: its class, UTF-8 name and icon.
quendra_game_test(app_window_identity_test SOURCES app_window_identity_test.cpp LIBS quendra_test_process X11::X11)
target_compile_definitions(app_window_identity_test PRIVATE QUENDRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  QUENDRA_APP_ID="${QUENDRA_APP_ID}" QUENDRA_PACKAGING_OUT="${QUENDRA_PACKAGING_OUT}"
  QUENDRA_TEXTURE_DIR="${QUENDRA_TEXTURE_DIR}")
add_dependencies(app_window_identity_test quendra_icons)

# The frame limit: the idle turn's wait without a window, and the real game's frame rate.
quendra_unit_test(app_frame_pacing_test SOURCES app_frame_pacing_test.cpp support/scripted_clock.cpp
  LIBS quendra_app quendra_test_support)
target_link_options(app_frame_pacing_test PRIVATE -Wl,--wrap=clock_gettime)
quendra_timing_test(app_frame_rate_test SOURCES app_frame_rate_test.cpp LIBS quendra_test_process)
# A replay's pace: its recorded time over its speed, whatever the frame limit.
quendra_timing_test(app_replay_pace_test SOURCES app_replay_pace_test.cpp LIBS quendra_test_process)

# The gaps between the real game's frames in a played order, timed by a preloaded glXSwapBuffers.
add_library(quendra_swap_timer MODULE support/swap_timer.cpp)
target_compile_options(quendra_swap_timer PRIVATE -fno-sanitize=all)
target_link_libraries(quendra_swap_timer PRIVATE ${CMAKE_DL_LIBS})
quendra_timing_test(app_swap_gaps_test SOURCES app_swap_gaps_test.cpp LIBS quendra_test_process)
target_compile_definitions(app_swap_gaps_test PRIVATE QUENDRA_SWAP_TIMER="$<TARGET_FILE:quendra_swap_timer>")
add_dependencies(app_swap_gaps_test quendra_swap_timer)
# The order of the first frames and the warm-up's selection passes, noted by the same preload.
quendra_game_test(app_warm_up_order_test SOURCES app_warm_up_order_test.cpp LIBS quendra_test_process)
target_compile_definitions(app_warm_up_order_test PRIVATE QUENDRA_SWAP_TIMER="$<TARGET_FILE:quendra_swap_timer>")
add_dependencies(app_warm_up_order_test quendra_swap_timer)

# The real game started 30 times, each on a fresh X server of its own that resets when its last
# client leaves (no -noreset, nothing else connected), so not under tests/support/with-xvfb.sh.
add_executable(app_fresh_server_test app_fresh_server_test.cpp)
target_include_directories(app_fresh_server_test PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(app_fresh_server_test PRIVATE quendra_test_process GTest::gtest GTest::gtest_main)
add_test(NAME app_fresh_server_test COMMAND app_fresh_server_test)
set_tests_properties(app_fresh_server_test PROPERTIES TIMEOUT 600 LABELS game)

# The real game in a window resized far beyond what the driver draws, recorded and replayed, or
# asked for so at start-up; and -geometry's place under openbox.
quendra_game_test(app_window_size_test SOURCES app_window_size_test.cpp
  LIBS quendra_test_process X11::X11 OpenGL::GL OpenGL::GLX)
