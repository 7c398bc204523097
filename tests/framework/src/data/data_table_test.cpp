/*
 * Checks CachedDataTable, which keeps DataObject rows in insertion order. Rows can be looked up by
 * index or id, and queried by field values, one field or a list of conditions that must all hold.
 * Removing a row moves it to a removed list and marks the table modified. The table asserts that
 * any row it adds or removes was created for this table.
 */
#include "data/data_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vantrel::data {
namespace {

class DataTableTest : public testing::Test {
  protected:
    // Each row is created bound to this table, and its id is also stored as a field next to level
    // and name.
    std::shared_ptr<DataObject> addRow(std::int32_t id, std::int32_t level, const char* name) {
        auto row = std::make_shared<DataObject>(id, &table);
        row->setField("id", Value(id));
        row->setField("level", Value(level));
        row->setField("name", Value(name));
        table.addRow(row);
        return row;
    }

    // Turns a result into its ids in order, so that comparisons also check the row order.
    static std::vector<std::int32_t> idsOf(const RowList& rows) {
        std::vector<std::int32_t> ids;
        for (const auto& row : rows) {
            ids.push_back(row->getId());
        }
        return ids;
    }

    CachedDataTable table{"profiles"};
};

TEST_F(DataTableTest, RowsByIndexAndId) {
    const auto first = addRow(10, 1, "a");
    const auto second = addRow(20, 2, "b");
    // Its id repeats 20; findRowById below returns the row added first.
    const auto twin = addRow(20, 3, "c");
    EXPECT_EQ(table.getName(), "profiles");
    EXPECT_EQ(table.getRowCount(), 3u);
    EXPECT_EQ(table.getRow(0), first);
    EXPECT_EQ(table.getRow(2), twin);
    // An index past the end gives null instead of failing.
    EXPECT_EQ(table.getRow(3), nullptr);
    EXPECT_EQ(table.findRowById(20), second);
    EXPECT_EQ(table.findRowById(30), nullptr);
    // This table type returns null from newRow.
    EXPECT_EQ(table.newRow(), nullptr);
}

TEST_F(DataTableTest, QueriesKeepRowOrder) {
    addRow(1, 2, "a");
    addRow(2, 1, "b");
    addRow(3, 2, "b");
    addRow(4, 2, "b");
    EXPECT_EQ(idsOf(table.findRows("level", Value(std::int32_t{2}))),
              (std::vector<std::int32_t>{1, 3, 4}));
    // A real 2.0 never matches an integer 2, because Value equality also compares the type.
    EXPECT_TRUE(table.findRows("level", Value(2.0)).empty());

    // Conditions are field and value pairs, and a row must match all of them: level 2 alone gives
    // 1, 3, 4; adding name "b" leaves 3 and 4.
    Conditions both = makeCondition("level", Value(std::int32_t{2}));
    both.emplace_back("name", Value("b"));
    EXPECT_EQ(idsOf(table.findRows(both)), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(idsOf(table.findRows(makeIdCondition(2))), (std::vector<std::int32_t>{2}));
    // An empty condition list matches every row.
    EXPECT_EQ(idsOf(table.findRows(Conditions{})), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(DataTableTest, RemovedRowIsKeptAsideAndMarksTheTable) {
    const auto first = addRow(1, 1, "a");
    const auto second = addRow(2, 1, "b");
    EXPECT_FALSE(table.isModified());

    // Same id and same table, but a different object: removal matches the row object itself, so
    // nothing is removed and the table stays unmodified.
    auto stranger = std::make_shared<DataObject>(1, &table);
    table.removeRow(stranger);
    EXPECT_FALSE(table.isModified());
    EXPECT_EQ(table.getRowCount(), 2u);

    table.removeRow(first);
    EXPECT_TRUE(table.isModified());
    EXPECT_EQ(table.getRowCount(), 1u);
    EXPECT_EQ(table.getRow(0), second);
    // The removed row is kept in the removed list rather than dropped.
    ASSERT_EQ(table.getRemovedRows().size(), 1u);
    EXPECT_EQ(table.getRemovedRows()[0], first);
}

TEST_F(DataTableTest, MarkModified) {
    table.markModified();
    EXPECT_TRUE(table.isModified());
}

TEST_F(DataTableTest, RowFieldsAreReplaced) {
    const auto row = addRow(1, 1, "a");
    row->setField("level", Value(std::int32_t{5}));
    EXPECT_EQ(row->getField("level"), Value(std::int32_t{5}));
    EXPECT_TRUE(row->hasField("name"));
    EXPECT_FALSE(row->hasField("score"));
}

using DataTableDeathTest = DataTableTest;

TEST_F(DataTableDeathTest, QueryOnAMissingFieldFails) {
    addRow(1, 1, "a");
    // The query reads "score" from every row, and the first row lacks it, so the field lookup
    // fails.
    EXPECT_DEATH(table.findRows("score", Value(std::int32_t{1})),
                 "DataObject: trying to get the value for non-existing field\\.");
}

TEST_F(DataTableDeathTest, RowOfAnotherTableIsRefused) {
    CachedDataTable other("other");
    auto foreign = std::make_shared<DataObject>(1, &other);
    EXPECT_DEATH(table.addRow(foreign), "Assertion failed: mine\\( row \\)");
    EXPECT_DEATH(table.removeRow(foreign), "Assertion failed: mine\\( row \\)");
    // Null fails the same ownership check as a foreign row.
    EXPECT_DEATH(table.addRow(nullptr), "Assertion failed: mine\\( row \\)");
}

}  // namespace
}  // namespace vantrel::data
