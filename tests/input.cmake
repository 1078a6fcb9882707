# Tests of the input area: picking, the camera step, and a whole game played with the mouse.

# The choice among hand-made hit records; no window needed.
quendra_unit_test(input_pick_records_test SOURCES input_pick_records_test.cpp
  LIBS quendra_gl quendra_clock quendra_random)
