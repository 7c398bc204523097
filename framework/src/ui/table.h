#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/replacement_allocator.h"
#include "engine/runtime/invocation.h"
#include "engine/scene_graph/point.h"
#include "ui/cell.h"
#include "ui/drag_velocity.h"
#include "ui/scene_hooks.h"
#include "ui/scroll_node.h"

namespace vantrel::engine {
class Scene;
}  // namespace vantrel::engine

namespace vantrel::ui {

// A vertically scrolling list of rows of one height, shown through the few cells it is given,
// which it refills from its data source as they scroll out at one end and in at the other. It
// scrolls by dragging with a rubber band and a fling, highlights the row under a press after
// 0.2 s, reports taps on rows, and lets a swipe to the right reveal a row's action, which
// deletes the row and closes the gap with tweens. The box is W x H from its position.
//
// The offset is how far the rows are moved up; 0 shows the first row at the top. Rows rest in
// [0, max(N x R - H, 0)] for N rows of height R.
class Table : public ScrollNode {
  public:
    // Through which tweens read the offset and write it with setScrollPosition.
    struct property_scroll_position {
        using Owner = Table;
        using Value = float;
        static float read(const Table& table) { return table.getScrollPosition(); }
        static void write(Table& table, float value) { table.setScrollPosition(value); }
    };

    using RowHandler = std::shared_ptr<engine::ParameterizedInvocation<std::int32_t>>;
    using CellList = std::vector<Cell*, ReplacementAllocator<Cell*>>;

    // The cells become the table's children, filled with the first rows top down; cells beyond
    // the row count wait hidden for rows to arrive. Registers its per-frame step with the scene,
    // which also runs its tweens. Highlights are timed by the engine.
    Table(float width, float height, std::shared_ptr<TableDataSource> source, engine::Scene& scene,
          std::vector<std::unique_ptr<Cell>> cells);
    // Cancels a pending highlight; the cells go with the node.
    ~Table() override;

    bool isVisible(const math::Rect& area) const override;
    void draw(const math::Rect& area) override;
    // The swiped cell's answer first (its action lives there), for the point moved into the
    // unscrolled rows; else the table inside its box from its world position, edges included.
    Node* hitTest(const engine::Point& point, float depth) override;

    float getScrollPosition() const { return scrollPosition_; }
    // Clamped to [-H/2, max(H, N x R) - H/2]; the cells that scrolled out are refilled with the
    // rows that scrolled in.
    void setScrollPosition(float position);

    // The scene's per-frame step: rows that arrived since fill the waiting cells, then the
    // fling.
    void update(float dt);

    // Called with the row of every tapped cell.
    void setRowHandler(RowHandler handler);

    // The row of the first cell, and the cells top down.
    std::int32_t getFirstRow() const { return firstRow_; }
    const CellList& getCells() const { return cells_; }
    float getFlingVelocity() const { return flingVelocity_; }

  private:
    // The handlers of pointer began (1), moved (2), ended (3) and tap (0).
    void onPress(input::InputEvent* event);
    void onDrag(input::InputEvent* event);
    void onRelease(input::InputEvent* event);
    void onTap(input::InputEvent* event);
    // The swipe action of the cell.
    void deleteRow(Cell* cell);

    // Hidden until a row arrives for it.
    void setAside(Cell& cell);
    // Waiting cells take the rows below the last shown, while the data has them.
    void showArrivedRows();
    // The cell whose band holds the screen y, when it takes highlights; else null.
    Cell* cellAt(float y) const;
    bool contains(const engine::Point& point) const;
    std::int32_t rowOf(const Cell* cell) const;
    void showRow(Cell& cell, std::int32_t row, float slot);
    void tap(Cell& cell);
    // Clears the highlighted cell and cancels its pending highlight.
    void dropHighlight();
    // The same, after taking the highlight off the cell.
    void unhighlight();
    void hideSwipedAction();
    void scrollBackTo(float target);
    float rowHeight() const { return source_->rowHeight(); }
    std::int32_t rowCount() const { return source_->rowCount(); }
    float contentHeight() const;
    float restingEnd() const;

    SceneHooks hooks_;
    std::shared_ptr<TableDataSource> source_;
    float width_;
    float height_;
    float scrollPosition_ = 0.0f;
    float flingVelocity_ = 0.0f;
    DragVelocity dragVelocity_;
    float scrollAtTouch_ = 0.0f;
    engine::Point touch_;
    Cell* highlightedCell_ = nullptr;
    Cell* swipedCell_ = nullptr;
    // The engine's timer holds it until it fires or is cancelled.
    std::weak_ptr<engine::Invocation> pendingHighlight_;
    std::int32_t firstRow_ = 0;
    CellList cells_;
    // Children that show no row: more cells than rows, or a row deleted with none to take its
    // place.
    CellList spareCells_;
    RowHandler rowHandler_;
};

}  // namespace vantrel::ui
