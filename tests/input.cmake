# Tests of the input area.
