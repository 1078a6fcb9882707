# Tests of the assets area.

# The reader against hand-written files and files made by netpbm.
quendra_unit_test(assets_ppm_reader_test SOURCES assets_ppm_reader_test.cpp LIBS quendra_ppm)
