/*
 * Table queries are linear scans over the row vector, in row order. Removing a row keeps it among
 * the removed rows and marks the table modified.
 */
#include "data/data_table.h"

#include <algorithm>

#include "logging/assertion.h"

namespace vantrel::data {
namespace {

// A row matches only when every condition's field equals its value, so an empty list matches any
// row; getField asserts that each named field exists.
bool matches(const DataObject& row, const Conditions& conditions) {
    return std::all_of(conditions.begin(), conditions.end(), [&row](const DataField& condition) {
        return row.getField(condition.name) == condition.value;
    });
}

}  // namespace

Conditions makeCondition(const std::string& name, const Value& value) {
    return Conditions{DataField(name, value)};
}

Conditions makeIdCondition(std::int32_t id) {
    return makeCondition("id", Value(id));
}

std::shared_ptr<DataObject> CachedDataTable::getRow(std::size_t index) const {
    // An index at or past the row count gives an empty pointer.
    return index < rows_.size() ? rows_[index] : nullptr;
}

RowList CachedDataTable::findRows(const std::string& name, const Value& value) const {
    return findRows(makeCondition(name, value));
}

RowList CachedDataTable::findRows(const Conditions& conditions) const {
    RowList found;
    for (const std::shared_ptr<DataObject>& row : rows_) {
        if (matches(*row, conditions)) {
            found.push_back(row);
        }
    }
    return found;
}

std::shared_ptr<DataObject> CachedDataTable::findRowById(std::int32_t id) const {
    const auto row = std::find_if(rows_.begin(), rows_.end(),
                                  [id](const auto& candidate) { return candidate->getId() == id; });
    return row != rows_.end() ? *row : nullptr;
}

void CachedDataTable::removeRow(const std::shared_ptr<DataObject>& row) {
    // clang-format off
    VANTREL_ASSERT(mine( row ));
    // clang-format on
    const auto found = std::find(rows_.begin(), rows_.end(), row);
    // Only a row that was really found sets the modified flag and is kept among the removed rows,
    // which keeps it alive after it leaves rows_.
    if (found == rows_.end()) {
        return;
    }
    modified_ = true;
    removedRows_.push_back(*found);
    rows_.erase(found);
}

void CachedDataTable::addRow(const std::shared_ptr<DataObject>& row) {
    // clang-format off
    VANTREL_ASSERT(mine( row ));
    // clang-format on
    rows_.push_back(row);
}

bool CachedDataTable::mine(const std::shared_ptr<DataObject>& row) const {
    return row != nullptr && row->getOwner() == this;
}

}  // namespace vantrel::data
