#pragma once

#include <string>
#include <utility>

#include "data/value.h"

namespace vantrel::data {

// A named value: one field of a row, or one condition of a query.
struct DataField {
    DataField(std::string fieldName, Value fieldValue)
        : name(std::move(fieldName)), value(std::move(fieldValue)) {}

    std::string name;
    Value value;
};

}  // namespace vantrel::data
