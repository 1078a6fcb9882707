# Tests of the input area: picking, the camera step, and a whole game played with the mouse.

# The choice among hand-made hit records; no window needed.
quendra_unit_test(input_pick_records_test SOURCES input_pick_records_test.cpp LIBS quendra_input quendra_test_support)

# In the game's own window under Xvfb: the camera step, selection passes of the display pass,
# and mouse look in the real window.
# Real pointer movements and buttons go in through xdotool.
quendra_window_test(input_camera_test SOURCES input_camera_test.cpp LIBS quendra_test_window quendra_test_process)
quendra_window_test(input_selection_test SOURCES input_selection_test.cpp LIBS quendra_test_window)
quendra_window_test(input_mouse_look_test SOURCES input_mouse_look_test.cpp LIBS quendra_test_window)

# A whole game of clicks written as a recording and replayed by the real game at max speed.
quendra_game_test(input_game_test SOURCES input_game_test.cpp LIBS quendra_test_process)

# Resident memory of the real game over 200 real clicks with a burger on the belt, under 10 kB a click.
quendra_timing_test(input_click_memory_test SOURCES input_click_memory_test.cpp LIBS quendra_test_process quendra_app)

# Mouse look in the real game under a window manager (openbox), beside another window (xlogo):
# the pointer let go while the other window has the focus, taken back with it.
quendra_game_test(input_pointer_focus_test SOURCES input_pointer_focus_test.cpp LIBS quendra_test_process X11::X11 X11::Xfixes)
