/*
 * Checks that a Popup added to a node tree keeps its shared value alive and lets it go once the
 * tree is deleted.
 */
#include "interface/popup.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene_graph/node.h"

namespace quillmere::test {
namespace {

TEST(PopupTest, APopupKeepsWhatItHoldsUntilItsTreeIsDeleted) {
    auto held = std::make_shared<int>(7);
    const std::weak_ptr<int> watch = held;
    auto tree = std::make_unique<vantrel::engine::Node>();
    const Popup* popup = tree->addChild(std::make_unique<Popup>(std::move(held)));
    EXPECT_EQ(popup->getHeld(), watch.lock());
    // The temporary from lock() is gone by now, so the popup holds the only owning reference.
    EXPECT_EQ(watch.use_count(), 1);
    tree.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace quillmere::test
