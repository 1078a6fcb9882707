// row_name - GoogleTest names for the rows of a TEST_P table, made from their descriptions.
#pragma once

#include <gtest/gtest.h>

#include <string>

// The description's letters and digits, each word begun with a capital: "a shut box" -> "AShutBox".
std::string rowName(const char* what);

// For INSTANTIATE_TEST_SUITE_P over rows that describe themselves in a field `what`.
template <typename Row>
std::string nameOfRow(const testing::TestParamInfo<Row>& info) {
    return rowName(info.param.what);
}
