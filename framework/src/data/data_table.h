#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/replacement_allocator.h"
#include "data/data_field.h"
#include "data/data_object.h"
#include "data/value.h"

namespace vantrel::data {

// Conditions of a query: a row matches when it has every listed field with the listed value.
using Conditions = std::list<DataField, ReplacementAllocator<DataField>>;
using RowList =
    std::list<std::shared_ptr<DataObject>, ReplacementAllocator<std::shared_ptr<DataObject>>>;
using Rows =
    std::vector<std::shared_ptr<DataObject>, ReplacementAllocator<std::shared_ptr<DataObject>>>;

// One condition: the field `name` equals `value`.
Conditions makeCondition(const std::string& name, const Value& value);
// The condition that the field "id" holds the integer `id`.
Conditions makeIdCondition(std::int32_t id);

// A table of rows.
class DataTable {
  public:
    virtual ~DataTable() = default;

    virtual void markModified() = 0;
    virtual std::size_t getRowCount() const = 0;
    // Empty when `index` is not below the row count.
    virtual std::shared_ptr<DataObject> getRow(std::size_t index) const = 0;
    // The rows, in row order, whose field `name` equals `value`; every row must have the field.
    virtual RowList findRows(const std::string& name, const Value& value) const = 0;
    // The rows, in row order, that match every condition; all rows for no condition.
    virtual RowList findRows(const Conditions& conditions) const = 0;
    // The first row with that id; empty when none.
    virtual std::shared_ptr<DataObject> findRowById(std::int32_t id) const = 0;
    virtual const std::string& getName() const = 0;
    // The row must belong to this table.
    virtual void removeRow(const std::shared_ptr<DataObject>& row) = 0;
    virtual void addRow(const std::shared_ptr<DataObject>& row) = 0;
    virtual std::shared_ptr<DataObject> newRow() = 0;
};

// A table held wholly in memory. It remembers the rows removed from it and whether it changed.
class CachedDataTable : public DataTable {
  public:
    explicit CachedDataTable(std::string name) : name_(std::move(name)) {}

    void markModified() override { modified_ = true; }
    std::size_t getRowCount() const override { return rows_.size(); }
    std::shared_ptr<DataObject> getRow(std::size_t index) const override;
    RowList findRows(const std::string& name, const Value& value) const override;
    RowList findRows(const Conditions& conditions) const override;
    std::shared_ptr<DataObject> findRowById(std::int32_t id) const override;
    const std::string& getName() const override { return name_; }
    // A row that is not in the table changes nothing.
    void removeRow(const std::shared_ptr<DataObject>& row) override;
    void addRow(const std::shared_ptr<DataObject>& row) override;
    // This table makes no rows of its own: always empty.
    std::shared_ptr<DataObject> newRow() override { return nullptr; }

    bool isModified() const { return modified_; }
    const Rows& getRemovedRows() const { return removedRows_; }

  private:
    bool mine(const std::shared_ptr<DataObject>& row) const;

    std::string name_;
    Rows rows_;
    Rows removedRows_;
    bool modified_ = false;
};

}  // namespace vantrel::data
