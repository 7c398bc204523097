#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "common/replacement_allocator.h"
#include "data/value.h"

namespace vantrel::data {

class DataTable;

// One row of a data table: named values, an id and the table the row belongs to.
class DataObject {
  public:
    DataObject(std::int32_t id, const DataTable* owner) : id_(id), owner_(owner) {}

    std::int32_t getId() const { return id_; }
    const DataTable* getOwner() const { return owner_; }

    // Adds the field or replaces its value.
    void setField(const std::string& name, const Value& value);
    bool hasField(const std::string& name) const;
    // The row must have the field.
    const Value& getField(const std::string& name) const;

  private:
    std::map<std::string, Value, std::less<>,
             ReplacementAllocator<std::pair<const std::string, Value>>>
        fields_;
    std::int32_t id_;
    const DataTable* owner_;
};

}  // namespace vantrel::data
