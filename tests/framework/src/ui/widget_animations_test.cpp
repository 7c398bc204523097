/*
 * Builds one parallel animation tree holding every widget tween the Builder accepts: fades, turns,
 * moves, and the scroll positions of scroll containers, tables and text. setProgress(1.0f) jumps
 * the tree to its end, and the test checks each target's final value and the order in which
 * completion callbacks ran. PlainCell and TenRows give the table cells that do nothing and ten
 * rows 50 high. SetUp writes a text list holding "story" for the Text widget.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animations/builder.h"
#include "framework/src/animations/completion_log.h"
#include "framework/src/engine/scene_graph/bare_scene.h"
#include "ui/cell.h"
#include "ui/image.h"
#include "ui/scroll_container.h"
#include "ui/table.h"
#include "ui/text.h"
#include "ui/ui_root.h"
#include "ui/ui_scene.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

using animation::Builder;
using animation::GroupKind;
using animation::LinearEase;
using animation::QuadraticEaseIn;
using animation::QuadraticEaseOut;
using engine::Point;
using Log = std::vector<std::string>;
using Fade = engine::Node::property_opacity_;
using Turn = engine::Node::property_angle_;
using Move = engine::Node::property_position_;
using Scroll = ScrollContainer::property_scroll_position;
using ScrollSideways = ScrollContainer::property_scroll_position_h;

// A cell whose every callback does nothing; only the table's recycling and the move step act on
// it.
class PlainCell final : public Cell {
  public:
    void tapped() override {}
    void highlight() override {}
    void unhighlight() override {}
    bool canHighlight() const override { return true; }
    void showAction(std::shared_ptr<engine::Invocation>) override {}
    void hideAction() override {}
};

// Ten rows 50 high, so a table scrolled to 120 shows row 2 first, since 120 / 50 rounds down to 2.
class TenRows final : public TableDataSource {
  public:
    float rowHeight() const override { return 50.0f; }
    std::int32_t rowCount() const override { return 10; }
    void configureCell(std::int32_t, Cell&) override {}
    void deleteRow(std::int32_t, Cell&) override {}
    bool canDeleteRows() const override { return false; }
};

// Every tween that targets a widget, as a builder step.
class WidgetAnimationsTest : public test::UIDrawTest {
  protected:
    // Returns after a fatal failure in the base SetUp. The text list is written again after
    // writeEmptyLists, so it replaces the empty one and gives "story" its text.
    void SetUp() override {
        UIDrawTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        writeEmptyLists();
        writeDataFile("ui/textlist.xml",
                      test::textListXml({{"story", "a b c d e f g h i j k l m n o p"}}));
    }
};

TEST_F(WidgetAnimationsTest, EveryTweenOfTheWidgetsIsAStep) {
    vantrel::test::CompletionLog completions;
    vantrel::test::BareScene scene;
    UIScene textScene("ui/test/test.xml");
    UIRoot fadingRoot(&scene);
    UIRoot easingRoot(&scene);
    Image images[3];
    UINode nodes[5];
    StretchedImage fadingBar(10.0f, 10.0f, nullptr);
    StretchedImage easingBar(10.0f, 10.0f, nullptr);
    // Each call builds a separate 100 x 100 container over 100 x 1000 of content, so the three
    // containers scroll independently.
    const auto container = [&scene] {
        return ScrollContainer({0.0f, 0.0f, 100.0f, 100.0f}, {100.0f, 1000.0f}, 3, 30.0f,
                               0xFFFFFFFFu, scene, nullptr);
    };
    ScrollContainer strip = container();
    ScrollContainer easedStrip = container();
    ScrollContainer list = container();
    // The table takes ownership of both cells when they are moved in; cell refers to the first of
    // them through the table.
    std::vector<std::unique_ptr<Cell>> cells;
    cells.push_back(std::make_unique<PlainCell>());
    cells.push_back(std::make_unique<PlainCell>());
    Table table(100.0f, 100.0f, std::make_shared<TenRows>(), scene, std::move(cells));
    Cell& cell = *table.getCells().front();
    Text text(test::styleOf(R"(<text text="story" width="20" height="20"/>)"), textScene);

    // Fade and turn steps take the end value and then a time. Move steps take a time, an optional
    // callback and then the end point. Steps given completions.make report under that name, and
    // the others report nothing.
    const auto tree =
        Builder(GroupKind::parallel)
            .animate<UIRoot, LinearEase, Fade>(&fadingRoot, 0.5f, 1.0f, completions.make("root"))
            .animate<UIRoot, QuadraticEaseOut, Fade>(&easingRoot, 0.25f, 1.0f)
            .animate<Image, LinearEase, Fade>(&images[0], 0.5f, 1.0f)
            .animate<Image, LinearEase, Turn>(&images[1], 90.0f, 1.0f)
            .animate<Image, QuadraticEaseIn, Move>(&images[2], 1.0f, completions.make("image"),
                                                   {1, 2})
            .animate<UINode, LinearEase, Fade>(&nodes[0], 0.5f, 1.0f)
            .animate<UINode, QuadraticEaseOut, Fade>(&nodes[1], 0.25f, 1.0f,
                                                     completions.make("node"))
            .animate<UINode, LinearEase, Turn>(&nodes[2], -45.0f, 1.0f)
            .animate<UINode, QuadraticEaseIn, Move>(&nodes[3], 1.0f, {3, 4})
            .animate<UINode, QuadraticEaseOut, Move>(&nodes[4], 1.0f, completions.make("panel"),
                                                     {5, 6})
            .animate<StretchedImage, LinearEase, Fade>(&fadingBar, 0.5f, 1.0f,
                                                       completions.make("bar"))
            .animate<StretchedImage, QuadraticEaseOut, Fade>(&easingBar, 0.25f, 1.0f,
                                                             completions.make("eased bar"))
            .animate<ScrollContainer, LinearEase, ScrollSideways>(&strip, -285.0f, 0.3f)
            .animate<ScrollContainer, QuadraticEaseOut, ScrollSideways>(&easedStrip, -570.0f, 0.3f,
                                                                        completions.make("strip"))
            .animate<ScrollContainer, QuadraticEaseOut, Scroll>(&list, 2000.0f, 0.4f)
            .animate<Table, QuadraticEaseOut, Table::property_scroll_position>(&table, 120.0f, 0.4f)
            .animate<Text, QuadraticEaseOut, Text::property_scroll_position>(&text, 10.0f, 0.4f)
            .animate<Cell, QuadraticEaseIn, Move>(&cell, 0.4f, {0, 30})
            .build();

    // At progress 1 each step sits at its end, so eased and linear steps reach the same end
    // values, and every completion callback has run.
    tree->setProgress(1.0f);
    EXPECT_EQ(fadingRoot.getOpacity(), 0.5f);
    EXPECT_EQ(easingRoot.getOpacity(), 0.25f);
    EXPECT_EQ(images[0].getOpacity(), 0.5f);
    EXPECT_EQ(images[1].getAngle(), 90.0f);
    EXPECT_EQ(images[2].getPosition(), (Point{1, 2}));
    EXPECT_EQ(nodes[0].getOpacity(), 0.5f);
    EXPECT_EQ(nodes[1].getOpacity(), 0.25f);
    EXPECT_EQ(nodes[2].getAngle(), -45.0f);
    EXPECT_EQ(nodes[3].getPosition(), (Point{3, 4}));
    EXPECT_EQ(nodes[4].getPosition(), (Point{5, 6}));
    EXPECT_EQ(fadingBar.getOpacity(), 0.5f);
    EXPECT_EQ(easingBar.getOpacity(), 0.25f);
    EXPECT_EQ(strip.getScrollPositionH(), -285.0f);
    EXPECT_EQ(easedStrip.getScrollPositionH(), -570.0f) << "not clamped";
    // Unlike the horizontal steps, this vertical target of 2000 is pulled back by the container
    // itself.
    EXPECT_EQ(list.getScrollPosition(), 954.0f) << "clamped by the container";
    EXPECT_EQ(table.getScrollPosition(), 120.0f);
    EXPECT_EQ(table.getFirstRow(), 2) << "the table recycled its cells";
    EXPECT_EQ(text.getScrollPosition(), 10.0f);
    EXPECT_EQ(cell.getPosition(), (Point{0, 30}));
    // The names appear in the order the steps were added to the builder.
    EXPECT_EQ(completions.entries,
              (Log{"root", "image", "node", "panel", "bar", "eased bar", "strip"}));
}

}  // namespace
}  // namespace vantrel::ui
