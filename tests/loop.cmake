# Tests of the loop: the turn's order, as a front-end of the test's own sees it.

# The real turn and display pass in the game's window, driven through a front-end that notes each
# call it gets and what the game had done by then.
quendra_window_test(loop_turn_test SOURCES loop_turn_test.cpp LIBS quendra_test_window)
