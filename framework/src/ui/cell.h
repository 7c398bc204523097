#pragma once

#include <cstdint>
#include <memory>

#include "engine/runtime/invocation.h"
#include "engine/scene_graph/node.h"

namespace vantrel::ui {

// One row's place in a table: a node that the table fills from its data source and moves from
// one end to the other as the rows scroll by. The application derives its cells from it.
class Cell : public engine::Node {
  public:
    // Feedback for a tap that lands on the cell.
    virtual void tapped() = 0;
    // Shown pressed: 0.2 s after a press began on it, unless the gesture became something else.
    virtual void highlight() = 0;
    virtual void unhighlight() = 0;
    // Whether the cell takes highlights, taps and swipes.
    virtual bool canHighlight() const = 0;
    // A horizontal swipe reveals the row's action; running deleteRow deletes the row.
    virtual void showAction(std::shared_ptr<engine::Invocation> deleteRow) = 0;
    virtual void hideAction() = 0;
};

// The rows behind a table, which the application implements.
class TableDataSource {
  public:
    virtual ~TableDataSource() = default;

    // The same for every row, in units; at least 1.
    virtual float rowHeight() const = 0;
    virtual std::int32_t rowCount() const = 0;
    // Fills a recycled cell with the row's content.
    virtual void configureCell(std::int32_t row, Cell& cell) = 0;
    // Removes the row from the data; the cell showed it.
    virtual void deleteRow(std::int32_t row, Cell& cell) = 0;
    // Enables the swipe action.
    virtual bool canDeleteRows() const = 0;
};

}  // namespace vantrel::ui
