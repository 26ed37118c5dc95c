#pragma once
// Names the rows of a parameter table after their `name` field in test output.
#include "support/printers.h"

#include <gtest/gtest.h>
#include <string>

struct ParamName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const
    {
        return row.param.name;
    }
};
