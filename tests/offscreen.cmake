# Tests of the front-end with no display: the frame choice, the offscreen context, the sinks.

# Which turn each exported frame shows.
quendra_unit_test(offscreen_frame_choice_test SOURCES offscreen_frame_choice_test.cpp LIBS quendra_offscreen)
