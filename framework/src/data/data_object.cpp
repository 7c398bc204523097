/*
 * Keeps a row's fields in a map keyed by name. Setting a field overwrites any earlier value, and
 * reading a field the row lacks stops in the assertion.
 */
#include "data/data_object.h"

#include "logging/assertion.h"

namespace vantrel::data {

void DataObject::setField(const std::string& name, const Value& value) {
    fields_.insert_or_assign(name, value);
}

bool DataObject::hasField(const std::string& name) const {
    return fields_.contains(name);
}

const Value& DataObject::getField(const std::string& name) const {
    const auto field = fields_.find(name);
    VANTREL_ASSERT(field != fields_.end() &&
                   "DataObject: trying to get the value for non-existing field.");
    return field->second;
}

}  // namespace vantrel::data
