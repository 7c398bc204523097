/*
 * Shows rows from a data source through a fixed pool of cells, moving cells from one end to the
 * other as the rows scroll. Drags scroll the rows, with a half-speed pull past either end. A
 * release flings the rows or eases them back, and update decays the fling each frame. A press
 * highlights its row after a delay, a tap or a long press taps the row, and a rightward swipe
 * shows a row's delete action. Cells with no row sit hidden in the spare list.
 */
#include "ui/table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "animations/animation.h"
#include "engine/runtime/class_invocation.h"
#include "engine/runtime/engine.h"
#include "input/input_event.h"
#include "logging/assertion.h"
#include "ui/event_methods.h"

namespace vantrel::ui {
namespace {

// A press shows its row pressed after this long.
constexpr double highlightDelay = 0.2;
// A swipe to the right reveals a row's action from this far.
constexpr float swipeDistance = 10.0f;
// Over a highlighted or swiped row, a drag counts from this far, vertically.
constexpr float deadZone = 5.0f;
constexpr float flingDecay = 1.8f;
constexpr float tweenSeconds = 0.4f;

}  // namespace

Table::Table(float width, float height, std::shared_ptr<TableDataSource> source,
             engine::Scene& scene, std::vector<std::unique_ptr<Cell>> cells)
    : hooks_(scene), source_(std::move(source)), width_(width), height_(height) {
    VANTREL_ASSERT(source_ != nullptr);
    for (std::unique_ptr<Cell>& cell : cells) {
        // Every given cell becomes a hidden child in the spare list before any row is shown.
        setAside(*addChild(std::move(cell)));
    }
    showArrivedRows();

    replaceHandlers(*this, {{input::kPointerBegan, &Table::onPress},
                            {input::kPointerMoved, &Table::onDrag},
                            {input::kPointerEnded, &Table::onRelease},
                            {input::kTap, &Table::onTap}});
    hooks_.runEveryFrame(engine::makeClassInvocation<Table, float>(this, &Table::update, 0.0f));
}

Table::~Table() {
    // Cancels a highlight still scheduled for a cell, so it cannot fire once the table is gone.
    dropHighlight();
}

bool Table::isVisible(const math::Rect&) const {
    return true;
}

void Table::draw(const math::Rect& area) {
    drawScrolled(area, 0.0f, scrollPosition_, width_, height_);
}

bool Table::contains(const engine::Point& point) const {
    const engine::Point position = getWorldPosition();
    return point.x >= position.x && point.x <= position.x + width_ && point.y >= position.y &&
           point.y <= position.y + height_;
}

engine::Node* Table::hitTest(const engine::Point& point, float) {
    // The swiped cell gets the first chance at the point, in unscrolled content coordinates, so
    // its action takes presses before the table does.
    if (swipedCell_ != nullptr) {
        if (Node* hit = swipedCell_->hitTest({point.x, point.y + scrollPosition_}, 1.0f)) {
            return hit;
        }
    }
    return contains(point) ? this : nullptr;
}

float Table::contentHeight() const {
    return static_cast<float>(rowCount()) * rowHeight();
}

// There is no end margin here: 480 of content in a 300 view gives 180, and content shorter than
// the view gives 0.
float Table::restingEnd() const {
    return std::max(contentHeight() - height_, 0.0f);
}

void Table::showRow(Cell& cell, std::int32_t row, float slot) {
    source_->configureCell(row, cell);
    // The cell is placed at slot times the row height in the unscrolled content. The slot is the
    // row number, except while deleteRow readies a cell to slide up.
    cell.setPosition(0.0f, rowHeight() * slot);
}

void Table::setAside(Cell& cell) {
    cell.setVisible(false);
    spareCells_.push_back(&cell);
}

void Table::showArrivedRows() {
    while (!spareCells_.empty()) {
        // The row just below the shown cells; filling stops when either the spare list or the rows
        // run out.
        const std::int32_t row = firstRow_ + static_cast<std::int32_t>(cells_.size());
        if (row >= rowCount()) {
            return;
        }
        Cell* cell = spareCells_.front();
        spareCells_.erase(spareCells_.begin());
        cell->setVisible(true);
        cells_.push_back(cell);
        showRow(*cell, row, static_cast<float>(row));
    }
}

void Table::setScrollPosition(float position) {
    const float low = -height_ * 0.5f;
    // A 300 view over 480 of content clamps to [-150, 330].
    const float high = std::max(height_, contentHeight()) - height_ * 0.5f;
    scrollPosition_ = position < low ? low : (position > high ? high : position);
    markDirty();

    const auto rowUnits = static_cast<std::int32_t>(rowHeight());
    VANTREL_ASSERT(rowUnits >= 1);
    const auto count = static_cast<std::int32_t>(cells_.size());
    // An offset of 130 with rows 40 tall starts at row 3. The start is capped so that the cells
    // end at the last row: 12 rows over 8 cells cap it at 4. Negative offsets give 0.
    std::int32_t first = std::max(static_cast<std::int32_t>(scrollPosition_) / rowUnits, 0);
    first = std::min(first, rowCount() - count);
    // first is negative when there are fewer rows than cells, and then nothing moves.
    if (first < 0 || first == firstRow_ || cells_.empty()) {
        return;
    }
    const std::int32_t moved = firstRow_ - first;
    // The rows moved up: cells leave at the top and come back at the bottom, and the reverse.
    for (std::int32_t i = 0; i < -moved; ++i) {
        Cell* cell = cells_.front();
        cells_.erase(cells_.begin());
        // Going from row 3 to row 5 with 8 cells, the two top cells take rows 11 and 12; firstRow_
        // still holds the old value here.
        const std::int32_t row = count + i + firstRow_;
        showRow(*cell, row, static_cast<float>(row));
        cells_.push_back(cell);
    }
    for (std::int32_t i = 0; i < moved; ++i) {
        Cell* cell = cells_.back();
        cells_.pop_back();
        // Going from row 5 back to row 3, the two bottom cells take rows 4 and then 3, each put in
        // front.
        const std::int32_t row = firstRow_ - i - 1;
        showRow(*cell, row, static_cast<float>(row));
        cells_.insert(cells_.begin(), cell);
    }
    firstRow_ = first;
}

void Table::setRowHandler(RowHandler handler) {
    rowHandler_ = std::move(handler);
}

Cell* Table::cellAt(float y) const {
    const float top = getWorldPosition().y - scrollPosition_;
    const float height = rowHeight();
    for (Cell* cell : cells_) {
        const float cellTop = top + cell->getY();
        if (cellTop <= y && y < cellTop + height) {
            // The first cell covering y decides: one that cannot highlight yields null, and the
            // search does not go on.
            return cell->canHighlight() ? cell : nullptr;
        }
    }
    return nullptr;
}

std::int32_t Table::rowOf(const Cell* cell) const {
    const auto found = std::find(cells_.begin(), cells_.end(), cell);
    return firstRow_ + static_cast<std::int32_t>(found - cells_.begin());
}

void Table::dropHighlight() {
    highlightedCell_ = nullptr;
    // Cancelled by identity: another call due at the same moment stays scheduled.
    if (const std::shared_ptr<engine::Invocation> pending = pendingHighlight_.lock()) {
        engine::Engine::instance().cancelInvocation(pending);
    }
    pendingHighlight_.reset();
}

void Table::unhighlight() {
    if (highlightedCell_ != nullptr) {
        highlightedCell_->unhighlight();
    }
    dropHighlight();
}

void Table::hideSwipedAction() {
    if (swipedCell_ != nullptr) {
        swipedCell_->hideAction();
        swipedCell_ = nullptr;
    }
}

void Table::tap(Cell& cell) {
    cell.tapped();
    if (rowHandler_) {
        // Held, in case the handler replaces itself.
        const RowHandler handler = rowHandler_;
        handler->invoke(rowOf(&cell));
    }
}

void Table::scrollBackTo(float target) {
    using ScrollBack =
        animation::Animation<Table, animation::QuadraticEaseOut, property_scroll_position>;
    hooks_.animate(ScrollBack::create(this, target, tweenSeconds));
}

void Table::onPress(input::InputEvent* event) {
    touch_ = {event->x, event->y};
    scrollAtTouch_ = scrollPosition_;
    // The previous gesture's highlight and swiped action end before this one starts.
    unhighlight();
    hideSwipedAction();
    flingVelocity_ = 0.0f;
    // The speed of an earlier drag must not fling a press that is not dragged.
    dragVelocity_.start(event->y, event->time);
    highlightedCell_ = cellAt(event->y);
    if (highlightedCell_ != nullptr) {
        const auto highlight =
            engine::makeClassInvocation<Cell>(highlightedCell_, &Cell::highlight);
        engine::Engine::instance().scheduleInvocation(highlight, highlightDelay);
        // Kept weakly so that dropHighlight can cancel it if the press turns into a drag or ends
        // first.
        pendingHighlight_ = highlight;
    }
}

void Table::onDrag(input::InputEvent* event) {
    const float down = std::abs(event->y - touch_.y);
    // Only rightward movement counts: a move of (12, 3) is sideways and swipes, while any leftward
    // move is handled as a vertical drag.
    const float right = std::max(event->x - touch_.x, 0.0f);
    if (down < right) {
        // Sideways: nothing scrolls, and far enough the row under the press shows its action.
        if (source_->canDeleteRows() && right >= swipeDistance) {
            unhighlight();
            Cell* cell = cellAt(touch_.y);
            // Swiping the same row again changes nothing; the action, when used, deletes this
            // cell's row.
            if (cell != nullptr && cell != swipedCell_) {
                hideSwipedAction();
                swipedCell_ = cell;
                cell->showAction(
                    engine::makeClassInvocation<Table, Cell*>(this, &Table::deleteRow, cell));
            }
        }
        return;
    }
    // The dead zone applies only over a highlighted or swiped row; otherwise scrolling starts with
    // the first move.
    if (highlightedCell_ != nullptr || swipedCell_ != nullptr) {
        if (down < deadZone) {
            return;
        }
        hideSwipedAction();
        unhighlight();
    }
    dragVelocity_.sample(event->y, event->time);
    dropHighlight();
    const float target = scrollAtTouch_ - (event->y - touch_.y);
    const float end = restingEnd();
    // Beyond either end the rows follow at half speed.
    if (target < 0.0f) {
        // A pull of 40 past the top, from offset 0, sets the offset to -20.
        setScrollPosition(target * 0.5f);
    } else if (target > end) {
        setScrollPosition(end + (target - end) * 0.5f);
    } else {
        setScrollPosition(target);
    }
}

void Table::onRelease(input::InputEvent* event) {
    if (!contains({event->x, event->y})) {
        // Released off the table: the gesture is abandoned, with its highlight and action.
        unhighlight();
        hideSwipedAction();
    } else if (highlightedCell_ != nullptr && swipedCell_ == nullptr) {
        // A long press without a drag taps its row.
        Cell& cell = *highlightedCell_;
        tap(cell);
        dropHighlight();
        return;
    }
    const float end = restingEnd();
    if (scrollPosition_ < 0.0f) {
        scrollBackTo(0.0f);
    } else if (scrollPosition_ > end) {
        scrollBackTo(end);
    } else {
        flingVelocity_ = dragVelocity_.take();
    }
}

void Table::onTap(input::InputEvent* event) {
    touch_ = {event->x, event->y};
    // The row under the tap is tapped at once, and the highlight scheduled by its press is then
    // cancelled.
    Cell* cell = cellAt(event->y);
    flingVelocity_ = 0.0f;
    if (cell != nullptr) {
        tap(*cell);
    }
    dropHighlight();
}

void Table::update(float dt) {
    // Runs first every frame, so rows the source has added take spare cells even when nothing
    // scrolls.
    showArrivedRows();
    // At 60 frames a second, the fling must exceed 60 units a second to move.
    const float threshold = 1.0f / dt;
    if (std::abs(flingVelocity_) <= threshold) {
        return;
    }
    setScrollPosition(scrollPosition_ + flingVelocity_ * dt);
    const float content = contentHeight();
    // With a 300 view over 480 of content, the fling stops at or beyond -75 or 255.
    if (scrollPosition_ <= height_ * -0.25f || scrollPosition_ >= content - height_ * 0.75f) {
        flingVelocity_ = 0.0f;
    } else {
        // The fling loses 1.8 dt of its speed per frame: 3 percent at 60 frames a second.
        flingVelocity_ -= flingVelocity_ * flingDecay * dt;
    }
    if (std::abs(flingVelocity_) <= threshold) {
        flingVelocity_ = 0.0f;
        // The table eases back only once the fling has died, and only when it rests outside [0,
        // content - height].
        if (scrollPosition_ < 0.0f) {
            scrollBackTo(0.0f);
        } else if (scrollPosition_ > content - height_) {
            scrollBackTo(content - height_);
        }
    }
}

void Table::deleteRow(Cell* cell) {
    const auto found = std::find(cells_.begin(), cells_.end(), cell);
    // Rows whose cells are not shown, and tables whose source forbids deletion, are left alone.
    if (!source_->canDeleteRows() || found == cells_.end()) {
        return;
    }
    const auto position = found - cells_.begin();
    const std::int32_t row = firstRow_ + static_cast<std::int32_t>(position);
    const auto count = static_cast<std::int32_t>(cells_.size());
    cells_.erase(found);
    source_->deleteRow(row, *cell);
    if (highlightedCell_ == cell) {
        dropHighlight();
    }
    if (swipedCell_ == cell) {
        swipedCell_ = nullptr;
    }
    // Enough rows remain to fill every cell, so the cell is reused rather than set aside.
    if (rowCount() >= count) {
        // Recycled at the bottom: for the row that now comes into view, or, at the end of the
        // rows, for the row above the first while the rows scroll back by one.
        cells_.push_back(cell);
        const std::int32_t last = firstRow_ + count - 1;
        if (last < rowCount()) {
            // With firstRow_ at 2 and 8 cells, source row 9 goes to slot 10 and rises to slot 9
            // with the cells below.
            showRow(*cell, last, static_cast<float>(firstRow_ + count));
        } else {
            showRow(*cell, firstRow_ - 1, static_cast<float>(firstRow_));
            scrollBackTo(std::max(scrollPosition_ - rowHeight(), 0.0f));
        }
        cell->hideAction();
    } else {
        cell->hideAction();
        // There are fewer rows than cells, so the cell goes back to the spare list, hidden.
        setAside(*cell);
    }
    // The cells below close the gap.
    using Move =
        animation::Animation<Cell, animation::QuadraticEaseIn, engine::Node::property_position_>;
    // Every cell after the deleted one, the recycled cell included, slides up one row over 0.4 s.
    for (auto next = cells_.begin() + position; next != cells_.end(); ++next) {
        const engine::Point at = (*next)->getPosition();
        hooks_.animate(Move::create(*next, tweenSeconds, {at.x, at.y - rowHeight()}));
    }
}

}  // namespace vantrel::ui
