# Tests of the app area: the frame clock with a scripted wall clock, and the whole game under Xvfb.
quendra_unit_test(app_frame_clock_test SOURCES app_frame_clock_test.cpp
  LIBS quendra_clock quendra_rules quendra_test_support)
target_link_options(app_frame_clock_test PRIVATE -Wl,--wrap=clock_gettime)
quendra_window_test(app_game_test SOURCES app_game_test.cpp LIBS quendra_test_process)
# The clock and the random draw are named here too: as object libraries their code only comes in whole
# for the target that names them, and the window library sits before the rules on the link line.
quendra_window_test(app_handlers_test SOURCES app_handlers_test.cpp LIBS quendra_test_window quendra_clock quendra_random)
