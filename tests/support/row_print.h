// row_print - failure messages that show a TEST_P row by its description instead of its bytes.
#pragma once

#include <ostream>

// Declared in the namespace of a row type whose description is the field `what`.
#define QUENDRA_PRINT_ROW_BY_WHAT(Row) \
    inline void PrintTo(const Row& row, std::ostream* os) { *os << row.what; }
