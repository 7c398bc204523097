/*
 * Tests a scrolling table that recycles a fixed set of cells over a data source's rows. It covers
 * clamping of the scroll offset and which rows the cells show, rows added later, the rubber band
 * past either end and its spring back, delayed highlights and taps, swipes that reveal a delete
 * action, flings and their slowing, and row deletion with its closing tweens. The fixture starts
 * an engine whose clock always reads 5 s, so timers the table schedules fall due at known times
 * that fireTimers() releases. runFrames() advances the scene's animations and update callbacks.
 * LoggingCell and Rows write every call the table makes into one shared log, so each test checks
 * both what happened and in which order.
 */
#include "ui/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/class_invocation.h"
#include "engine/runtime/engine.h"
#include "framework/src/engine/runtime/scripted_services.h"
#include "framework/src/engine/scene_graph/bare_scene.h"
#include "input/input_event.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

using Log = std::vector<std::string>;
using test::send;

// One 60 Hz frame, the default step of runFrames.
constexpr float frame = 1.0f / 60.0f;

// Writes what the table asks of it as "<what> <row id>", the id of the row it shows.
class LoggingCell final : public Cell {
  public:
    explicit LoggingCell(Log& log) : log_(log) {}

    void tapped() override { note("tapped"); }
    void highlight() override { note("highlight"); }
    void unhighlight() override { note("unhighlight"); }
    // Tied to the id, not the row index, so after a deletion the refusal moves with the id 3.
    bool canHighlight() const override { return id != 3; }
    // Keeps the delete invocation so a test can run it as a button in the action would. hideAction
    // drops it.
    void showAction(std::shared_ptr<engine::Invocation> deleteRow) override {
        note("show");
        action = std::move(deleteRow);
    }
    void hideAction() override {
        note("hide");
        action.reset();
    }

    int id = -1;
    std::shared_ptr<engine::Invocation> action;

  private:
    // Each entry names the id the cell shows at the moment of the call, so a recycled cell logs
    // under its new row's id.
    void note(const char* what) { log_.push_back(std::string(what) + " " + std::to_string(id)); }

    Log& log_;
};

// Rows of 50 with the ids 0 to count - 1; the row with id 3 takes no highlight.
class Rows final : public TableDataSource {
  public:
    Rows(Log& log, int count) : log_(log) {
        for (int id = 0; id < count; ++id) {
            ids.push_back(id);
        }
    }

    // Every row is 50 high, so a row index times 50 is its top in content coordinates.
    float rowHeight() const override { return 50.0f; }
    std::int32_t rowCount() const override { return static_cast<std::int32_t>(ids.size()); }
    // Cells learn their row only through this call, so shownIds() reflects what the table last
    // configured.
    void configureCell(std::int32_t row, Cell& cell) override {
        static_cast<LoggingCell&>(cell).id = ids[static_cast<std::size_t>(row)];
    }
    // Logs the row index and the id of the cell showing it, then removes the id, which lowers
    // rowCount by one.
    void deleteRow(std::int32_t row, Cell& cell) override {
        log_.push_back("delete row " + std::to_string(row) + " of " +
                       std::to_string(static_cast<LoggingCell&>(cell).id));
        ids.erase(ids.begin() + row);
    }
    // Tests set deletable to false to see swipes ignored.
    bool canDeleteRows() const override { return deletable; }

    std::vector<int> ids;
    bool deletable = true;

  private:
    Log& log_;
};

class RowLog {
  public:
    explicit RowLog(Log& log) : log_(log) {}
    // Gets the row index from the table's row handler.
    void tappedRow(std::int32_t row) { log_.push_back("row " + std::to_string(row)); }

  private:
    Log& log_;
};

// A table of 200 x 200 at (0, 100) with 4 cells over 10 rows of 50: the offset runs in
// [-100, 400] and rests in [0, 300]. The engine's clock stands at 5 s, so a press's highlight
// is due at 5.2 s.
class TableTest : public test::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        auto services = std::make_unique<vantrel::test::ScriptedServices>(serviceLog_);
        // A fixed clock of 5 s: a delay of 0.2 s lands at 5.2 s, and any fireTimers call past that
        // releases it.
        services->clock = [](int) { return 5.0; };
        resources_ = std::make_shared<engine::ResourceManager>(dataFolder_.string());
        engine::Engine::create(std::move(services), resources_);
        make(10, 4);
    }

    void TearDown() override {
        // The table goes first. A destroyed table removes its tweens, update callbacks and timer,
        // as the last test checks.
        table_.reset();
        UITest::TearDown();
    }

    void make(int rows, int cells) {
        // Releasing the old table first clears its tweens and callbacks from the shared scene_
        // before the new one registers.
        table_.reset();
        // rows_ is shared with the table, so tests can change the data under it.
        rows_ = std::make_shared<Rows>(log_, rows);
        std::vector<std::unique_ptr<Cell>> made;
        for (int i = 0; i < cells; ++i) {
            made.push_back(std::make_unique<LoggingCell>(log_));
        }
        table_ = std::make_unique<Table>(200.0f, 200.0f, rows_, scene_, std::move(made));
        // Screen y minus 100 plus the offset gives the content y. For example, y = 160 at offset 0
        // is content 60, which is row 1.
        table_->setPosition(0.0f, 100.0f);
        table_->setRowHandler(
            engine::makeClassInvocation<RowLog, std::int32_t>(&rowLog_, &RowLog::tappedRow, 0));
    }

    Table& table() { return *table_; }
    LoggingCell& cell(std::size_t index) {
        return static_cast<LoggingCell&>(*table().getCells().at(index));
    }
    // The ids the cells show, top down, and where they stand.
    std::vector<int> shownIds() {
        std::vector<int> ids;
        // Cells are listed top down. At offset 0, index 1 shows row 1.
        for (Cell* shown : table().getCells()) {
            ids.push_back(static_cast<LoggingCell*>(shown)->id);
        }
        return ids;
    }
    // How many of the table's children are drawn.
    int visibleChildren() {
        int count = 0;
        for (engine::Node* child = table().getFirstChild(); child != nullptr;
             child = child->getNextSibling()) {
            // Spare cells stay children but are not visible, so this can be smaller than the child
            // count.
            count += child->getVisibleFlag() ? 1 : 0;
        }
        return count;
    }
    std::vector<float> cellTops() {
        std::vector<float> tops;
        for (Cell* shown : table().getCells()) {
            // getY is the cell's top in content coordinates: 50 × its row once settled.
            tops.push_back(shown->getY());
        }
        return tops;
    }

    void runFrames(int count, float dt = frame) {
        for (int i = 0; i < count; ++i) {
            // Animations first, then update callbacks, both with the same dt.
            scene_.updateAnimations(dt);
            scene_.runUpdateCallbacks(dt);
        }
    }
    static void fireTimers(double now) { engine::Engine::instance().fireDueInvocations(now); }

    Log log_;
    RowLog rowLog_{log_};
    vantrel::test::BareScene scene_;
    std::shared_ptr<Rows> rows_;
    std::unique_ptr<Table> table_;
};

TEST_F(TableTest, TheOffsetIsClampedAndTheCellsShowTheRowsInView) {
    EXPECT_EQ(shownIds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(cellTops(), (std::vector<float>{0, 50, 100, 150}));
    EXPECT_EQ(table().getChildCount(), 4u);
    struct Case {
        float given;
        float kept;
        int first;
    };
    // 120 stays, and row 120 / 50 = 2 comes first. -500 clamps to -100. 1000 clamps to 400, and
    // the first row stops at 6, so the four cells end at row 9. 299 gives row 5.
    const Case cases[] = {
        {120.0f, 120.0f, 2},  {-500.0f, -100.0f, 0}, {400.0f, 400.0f, 6},
        {1000.0f, 400.0f, 6}, {299.0f, 299.0f, 5},   {-20.0f, -20.0f, 0},
    };
    for (const Case& c : cases) {
        table().setScrollPosition(c.given);
        EXPECT_EQ(table().getScrollPosition(), c.kept) << c.given;
        EXPECT_EQ(table().getFirstRow(), c.first) << c.given;
        std::vector<int> ids;
        std::vector<float> tops;
        // The cells always show four consecutive rows from the first, each with its top at 50 ×
        // its row.
        for (int row = c.first; row < c.first + 4; ++row) {
            ids.push_back(row);
            tops.push_back(50.0f * static_cast<float>(row));
        }
        EXPECT_EQ(shownIds(), ids) << c.given;
        EXPECT_EQ(cellTops(), tops) << c.given;
    }
}

TEST_F(TableTest, ATableWithFewerRowsThanCellsShowsRowsAsTheyArrive) {
    // With 0 or 2 rows, the spare cells stay hidden and scrolling does not change what is shown.
    for (const int rows : {0, 2}) {
        make(rows, 4);
        std::vector<int> ids;
        for (int id = 0; id < rows; ++id) {
            ids.push_back(id);
        }
        EXPECT_EQ(shownIds(), ids) << rows;
        EXPECT_EQ(visibleChildren(), rows);
        table().setScrollPosition(30.0f);
        EXPECT_EQ(shownIds(), ids) << rows;

        // The data grows without the table being told. One frame's update callbacks are enough for
        // it to see six rows.
        rows_->ids = {0, 1, 2, 3, 4, 5};
        runFrames(1);
        EXPECT_EQ(shownIds(), (std::vector<int>{0, 1, 2, 3})) << rows;
        EXPECT_EQ(cellTops(), (std::vector<float>{0, 50, 100, 150})) << rows;
        EXPECT_EQ(visibleChildren(), 4) << rows;
        table().setScrollPosition(100.0f);
        // At offset 100 the first row is 100 / 50 = 2.
        EXPECT_EQ(shownIds(), (std::vector<int>{2, 3, 4, 5})) << rows;
    }
}

TEST_F(TableTest, ADragPastTheTopShowsHalfAndSpringsBack) {
    send(table(), input::kPointerBegan, 50.0f, 120.0f, 1.0);
    send(table(), input::kPointerMoved, 50.0f, 160.0f, 1.05);
    // The pointer moved 40 down, but past the top the offset moves only half as far, to -20.
    EXPECT_EQ(table().getScrollPosition(), -20.0f);
    send(table(), input::kPointerEnded, 50.0f, 160.0f, 1.05);
    runFrames(1, 0.2f);
    // After 0.2 s the spring back has covered three quarters of the way, from -20 to -5. It
    // reaches 0 after another 0.2 s and then drops its animation.
    EXPECT_FLOAT_EQ(table().getScrollPosition(), -5.0f);
    runFrames(1, 0.2f);
    EXPECT_EQ(table().getScrollPosition(), 0.0f);
    EXPECT_TRUE(scene_.getAnimations().empty());
}

TEST_F(TableTest, APressHighlightsItsRowAfterAFifthOfASecond) {
    // Row 1 lies from y = 150 to 200 on the screen.
    send(table(), input::kPointerBegan, 50.0f, 160.0f, 1.0);
    // The press came at clock 5 s, so the highlight is due at 5.2 s and 5.19 fires nothing.
    fireTimers(5.19);
    EXPECT_TRUE(log_.empty());
    fireTimers(5.21);
    EXPECT_EQ(log_, (Log{"highlight 1"}));
    // Held, then released without a drag: a tap on the row.
    send(table(), input::kPointerEnded, 50.0f, 160.0f, 1.4);
    EXPECT_EQ(log_, (Log{"highlight 1", "tapped 1", "row 1"}));
}

TEST_F(TableTest, TapsReachTheRowUnderThePointer) {
    // At offset 120, screen y 100 is content 120, which is 20 units into row 2 (100 to 150).
    table().setScrollPosition(120.0f);
    struct Case {
        const char* what;
        float y;
        Log expected;
    };
    // y = 205 gives content 225, row 4. y = 150 gives 170, row 3, whose id refuses a highlight, so
    // no tap reaches it. y = 290 gives 310, row 6, past the cells that show rows 2 to 5.
    const Case cases[] = {
        {"the top of the view: row 2, 20 units down", 100.0f, {"tapped 2", "row 2"}},
        {"row 4", 205.0f, {"tapped 4", "row 4"}},
        {"the row that takes no highlight", 150.0f, {}},
        {"below the last cell", 290.0f, {}},
    };
    for (const Case& c : cases) {
        log_.clear();
        send(table(), input::kPointerBegan, 50.0f, c.y, 1.0);
        // The tap comes before the highlight is due, and no highlight appears even after
        // fireTimers(10).
        send(table(), input::kTap, 50.0f, c.y, 1.1);
        fireTimers(10.0);
        EXPECT_EQ(log_, c.expected) << c.what;
    }
}

TEST_F(TableTest, AReleaseOffTheTableAbandonsTheGesture) {
    rows_->deletable = false;
    send(table(), input::kPointerBegan, 50.0f, 160.0f, 1.0);
    fireTimers(6.0);
    // x = 250 lies past the table's 200 width. Releasing there takes the highlight off and drops
    // the tap.
    send(table(), input::kPointerMoved, 250.0f, 160.0f, 1.3);
    send(table(), input::kPointerEnded, 250.0f, 160.0f, 1.3);
    EXPECT_EQ(log_, (Log{"highlight 1", "unhighlight 1"})) << "no tap";
}

TEST_F(TableTest, ASwipeOfTenUnitsRevealsTheRowsAction) {
    rows_->deletable = false;
    send(table(), input::kPointerBegan, 50.0f, 160.0f, 1.0);
    // A 20-unit sideways move while rows cannot be deleted neither reveals an action nor changes a
    // highlight.
    send(table(), input::kPointerMoved, 70.0f, 160.0f, 1.1);
    EXPECT_TRUE(log_.empty()) << "rows that cannot be deleted";
    rows_->deletable = true;

    // The press takes the highlight off the row the last press highlighted.
    send(table(), input::kPointerBegan, 50.0f, 160.0f, 2.0);
    EXPECT_EQ(log_, (Log{"unhighlight 1"}));
    log_.clear();
    // 9 units across, with 1 down, is short of a swipe.
    send(table(), input::kPointerMoved, 59.0f, 161.0f, 2.1);
    EXPECT_TRUE(log_.empty()) << "9 units";
    // At 10 units across, the row loses its highlight and shows its action. The 2-unit vertical
    // drift leaves the offset at 0.
    send(table(), input::kPointerMoved, 60.0f, 162.0f, 2.2);
    EXPECT_EQ(log_, (Log{"unhighlight 1", "show 1"})) << "10 units";
    EXPECT_EQ(table().getScrollPosition(), 0.0f);
    send(table(), input::kPointerEnded, 60.0f, 162.0f, 2.2);
    fireTimers(10.0);
    EXPECT_EQ(log_, (Log{"unhighlight 1", "show 1"}))
        << "the highlight was cancelled; the action stays";
    ASSERT_NE(cell(1).action, nullptr);

    // The action lives in the swiped cell, which the table asks first.
    struct Everywhere final : UINode {
        // Claims every point, so any hit test that reaches it returns it.
        Node* hitTest(const engine::Point&, float) override { return this; }
    };
    auto* action = cell(1).addChild(std::make_unique<Everywhere>());
    // The swiped cell's children are asked before anything else, so the action answers for any
    // point.
    EXPECT_EQ(table().hitTest({50.0f, 20.0f}, 0.0f), action);
    EXPECT_EQ(table().hitTest({250.0f, 20.0f}, 0.0f), action) << "even off the table";
    action->removeFromParent();
    delete action;
    // With the action gone, a point off the table hits nothing.
    EXPECT_EQ(table().hitTest({250.0f, 200.0f}, 0.0f), nullptr);

    // A later press hides it.
    send(table(), input::kPointerBegan, 50.0f, 260.0f, 3.0);
    EXPECT_EQ(log_, (Log{"unhighlight 1", "show 1", "hide 1"}));
}

TEST_F(TableTest, AVerticalDragOverAHighlightedRowCountsFromFiveUnits) {
    send(table(), input::kPointerBegan, 50.0f, 160.0f, 1.0);
    fireTimers(6.0);
    // 4 units up from the press stays below the 5-unit threshold: no scroll, and the highlight is
    // kept.
    send(table(), input::kPointerMoved, 50.0f, 156.0f, 1.1);
    EXPECT_EQ(table().getScrollPosition(), 0.0f);
    EXPECT_EQ(log_, (Log{"highlight 1"}));
    // Past the threshold, the whole 20 units from the press scroll the table, and the row loses
    // its highlight.
    send(table(), input::kPointerMoved, 50.0f, 140.0f, 1.2);
    EXPECT_EQ(table().getScrollPosition(), 20.0f);
    EXPECT_EQ(log_, (Log{"highlight 1", "unhighlight 1"}));
    send(table(), input::kPointerEnded, 50.0f, 140.0f, 1.2);
    EXPECT_EQ(log_, (Log{"highlight 1", "unhighlight 1"})) << "a drag is no tap";
}

TEST_F(TableTest, AHighlightIsCancelledByItselfNotByItsDueTime) {
    std::vector<std::string> fired;
    // Due at 5.2 s as well, and scheduled first.
    engine::Engine::instance().scheduleInvocation(
        std::make_shared<vantrel::test::LoggingInvocation>(fired, "other"), 0.2);
    // The 0.2 s delay on the 5 s clock makes the other invocation due at 5.2 s, the same moment as
    // the highlight.
    send(table(), input::kPointerBegan, 50.0f, 160.0f, 1.0);
    // The drag cancels the table's own timer only: firing everything due runs the other invocation
    // but no highlight.
    send(table(), input::kPointerMoved, 50.0f, 140.0f, 1.1);
    fireTimers(6.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"other"}));
    EXPECT_EQ(log_, (Log{"unhighlight 1"})) << "never highlighted";
}

TEST_F(TableTest, AQuickReleaseFlingsAndTheFlingSlowsDown) {
    table().setScrollPosition(100.0f);
    send(table(), input::kPointerBegan, 50.0f, 200.0f, 1.0);
    send(table(), input::kPointerMoved, 50.0f, 180.0f, 1.05);
    send(table(), input::kPointerEnded, 50.0f, 180.0f, 1.05);
    // The release after 20 units up in 0.05 s leaves a velocity of 360 units per second.
    ASSERT_FLOAT_EQ(table().getFlingVelocity(), 360.0f);
    runFrames(1);
    // One frame moves 360 / 60 = 6 units, to 126, and the velocity is multiplied by 0.97.
    EXPECT_FLOAT_EQ(table().getScrollPosition(), 126.0f);
    EXPECT_FLOAT_EQ(table().getFlingVelocity(), 360.0f * 0.97f);
    runFrames(200);
    EXPECT_EQ(table().getFlingVelocity(), 0.0f);
    // The rest point is the 120 reached at the release plus 59 frame steps of 6, 6 × 0.97, and so
    // on, the geometric sum 6 (1 - 0.97^59) / 0.03.
    EXPECT_NEAR(table().getScrollPosition(),
                120.0f + 6.0f * (1.0f - std::pow(0.97f, 59.0f)) / 0.03f, 0.1f);
    EXPECT_TRUE(scene_.getAnimations().empty());
}

TEST_F(TableTest, AFlingPastTheEndStopsAndComesBack) {
    table().setScrollPosition(280.0f);
    send(table(), input::kPointerBegan, 50.0f, 200.0f, 1.0);
    send(table(), input::kPointerMoved, 50.0f, 190.0f, 1.01);
    send(table(), input::kPointerEnded, 50.0f, 190.0f, 1.01);
    // 10 units up from 280 puts the offset at 290, still inside the resting range.
    ASSERT_EQ(table().getScrollPosition(), 290.0f);
    runFrames(1);
    // 15 units on; the fling stops once it reaches 350, three quarters of the view before the
    // end, and the rows come back to rest at 300.
    EXPECT_FLOAT_EQ(table().getScrollPosition(), 305.0f);
    // Five more frames end the fling. The one animation left is the spring back, which a 0.4 s
    // frame completes.
    runFrames(5);
    EXPECT_EQ(table().getFlingVelocity(), 0.0f);
    ASSERT_EQ(scene_.getAnimations().size(), 1u);
    runFrames(1, 0.4f);
    EXPECT_EQ(table().getScrollPosition(), 300.0f);
}

TEST_F(TableTest, MovesOfOneMillisecondGiveNoEndlessSpeedAndAPressForgetsTheLastDrag) {
    table().setScrollPosition(100.0f);
    send(table(), input::kPointerBegan, 50.0f, 200.0f, 1.0);
    send(table(), input::kPointerMoved, 50.0f, 190.0f, 1.010);
    // This move shares the previous one's time stamp, a zero interval, yet the velocity stays at a
    // finite 900.
    send(table(), input::kPointerMoved, 50.0f, 180.0f, 1.010);
    send(table(), input::kPointerEnded, 50.0f, 180.0f, 1.010);
    EXPECT_FLOAT_EQ(table().getFlingVelocity(), 900.0f);

    // A drag past the top keeps its speed through the spring back...
    table().setScrollPosition(0.0f);
    send(table(), input::kPointerBegan, 50.0f, 200.0f, 2.0);
    send(table(), input::kPointerMoved, 50.0f, 240.0f, 2.01);
    send(table(), input::kPointerEnded, 50.0f, 240.0f, 2.01);
    // The spring back runs its full 0.4 s.
    runFrames(1, 0.4f);
    // ...which the next press forgets.
    send(table(), input::kPointerBegan, 50.0f, 290.0f, 3.0);
    // A press and release with no move leaves no velocity.
    send(table(), input::kPointerEnded, 50.0f, 290.0f, 3.5);
    EXPECT_EQ(table().getFlingVelocity(), 0.0f);
}

TEST_F(TableTest, DeletingARowClosesTheGapWithTheNextRow) {
    send(table(), input::kPointerBegan, 50.0f, 160.0f, 1.0);
    // 20 units across reveals row 1's action, and the release keeps it.
    send(table(), input::kPointerMoved, 70.0f, 160.0f, 1.1);
    send(table(), input::kPointerEnded, 70.0f, 160.0f, 1.1);
    ASSERT_NE(cell(1).action, nullptr);
    LoggingCell& deleted = cell(1);
    // Held, as a cell holds a callback while running it: the cell lets the action go.
    const std::shared_ptr<engine::Invocation> action = deleted.action;
    action->invoke();
    // The deleted row's cell is recycled to show id 4 and hides its action.
    EXPECT_EQ(log_, (Log{"unhighlight 1", "show 1", "delete row 1 of 1", "hide 4"}));
    // The recycled cell shows the row that came into view, one row below its place.
    EXPECT_EQ(shownIds(), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(&cell(3), &deleted);
    EXPECT_EQ(cellTops(), (std::vector<float>{0, 100, 150, 200}));
    // One tween for each of the three cells that must move up to close the gap.
    EXPECT_EQ(scene_.getAnimations().size(), 3u);
    runFrames(1, 0.4f);
    EXPECT_EQ(cellTops(), (std::vector<float>{0, 50, 100, 150}));
    // Deleting above the end does not move the offset.
    EXPECT_EQ(table().getScrollPosition(), 0.0f);
}

TEST_F(TableTest, DeletingAtTheEndScrollsBackOneRow) {
    // The largest resting offset for 10 rows: 500 - 200.
    table().setScrollPosition(300.0f);
    ASSERT_EQ(shownIds(), (std::vector<int>{6, 7, 8, 9}));
    // The last row, id 9, from y = 250 to 300 on the screen.
    send(table(), input::kPointerBegan, 50.0f, 260.0f, 1.0);
    // 15 units across reveals the last row's action.
    send(table(), input::kPointerMoved, 65.0f, 260.0f, 1.1);
    send(table(), input::kPointerEnded, 65.0f, 260.0f, 1.1);
    const std::shared_ptr<engine::Invocation> action = cell(3).action;
    action->invoke();
    // The recycled cell now shows id 5, which comes into view above the others.
    EXPECT_EQ(log_, (Log{"unhighlight 9", "show 9", "delete row 9 of 9", "hide 5"}));
    // With 9 rows the largest resting offset is 450 - 200 = 250. The table springs back from 300
    // and has a quarter of the 50 left after 0.2 s.
    runFrames(1, 0.2f);
    EXPECT_FLOAT_EQ(table().getScrollPosition(), 262.5f);
    runFrames(1, 0.2f);
    EXPECT_EQ(table().getScrollPosition(), 250.0f);
    EXPECT_EQ(table().getFirstRow(), 5);
    EXPECT_EQ(shownIds(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(cellTops(), (std::vector<float>{250, 300, 350, 400}));
}

TEST_F(TableTest, DeletingWhenTooFewRowsAreLeftHidesTheCellForARowToCome) {
    // Four rows for four cells, so deleting one leaves a cell with no row.
    make(4, 4);
    send(table(), input::kPointerBegan, 50.0f, 160.0f, 1.0);
    send(table(), input::kPointerMoved, 70.0f, 160.0f, 1.1);
    send(table(), input::kPointerEnded, 70.0f, 160.0f, 1.1);
    const std::shared_ptr<engine::Invocation> action = cell(1).action;
    action->invoke();
    EXPECT_EQ(shownIds(), (std::vector<int>{0, 2, 3}));
    // The cell with no row is hidden rather than removed.
    EXPECT_EQ(visibleChildren(), 3);
    runFrames(1, 0.4f);
    EXPECT_EQ(cellTops(), (std::vector<float>{0, 50, 100}));

    // A row added to the data is picked up on the next frame by the hidden cell, so the child
    // count stays at four.
    rows_->ids.push_back(7);
    runFrames(1);
    EXPECT_EQ(shownIds(), (std::vector<int>{0, 2, 3, 7}));
    EXPECT_EQ(cellTops(), (std::vector<float>{0, 50, 100, 150}));
    EXPECT_EQ(table().getChildCount(), 4u);
}

TEST_F(TableTest, ATableThatGoesTakesItsTimerAndTweensAlong) {
    send(table(), input::kPointerBegan, 50.0f, 120.0f, 1.0);
    send(table(), input::kPointerMoved, 50.0f, 160.0f, 1.05);
    send(table(), input::kPointerEnded, 50.0f, 160.0f, 1.05);
    // The release started a spring back, and this press schedules a highlight, so the table has
    // both a tween and a timer pending.
    send(table(), input::kPointerBegan, 50.0f, 160.0f, 1.2);
    ASSERT_EQ(scene_.getAnimations().size(), 1u);
    log_.clear();
    // Destroying the table removes both from scene_ and the engine, so firing timers afterwards
    // logs nothing.
    table_.reset();
    EXPECT_TRUE(scene_.getAnimations().empty());
    EXPECT_TRUE(scene_.getUpdateCallbacks().empty());
    fireTimers(10.0);
    EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace vantrel::ui
