# Tests of the assets area.
