/*
 * Implements Builder over one shared Tree: the root group is made with the builder, beginGroup
 * pushes each new group onto the open stack after handing it to the current group, add appends to
 * the stack's top, and build empties the stack, prepares the root and moves it out.
 */
#include "animations/builder.h"

#include "logging/assertion.h"

namespace vantrel::animation {

namespace {

std::unique_ptr<Group> makeGroup(GroupKind kind) {
    VANTREL_ASSERT(kind == GroupKind::parallel || kind == GroupKind::sequence);
    if (kind == GroupKind::parallel) {
        return std::make_unique<ParallelGroup>();
    }
    return std::make_unique<SequenceGroup>();
}

}  // namespace

Builder::Builder(GroupKind rootKind)
    : tree_(std::allocate_shared<Tree>(ReplacementAllocator<Tree>())) {
    tree_->root = makeGroup(rootKind);
    tree_->open.push_back(tree_->root.get());
}

Builder Builder::beginGroup(GroupKind kind) {
    std::unique_ptr<Group> group = makeGroup(kind);
    // The pointer is taken before the move, and stays valid because the parent owns the group from
    // then on.
    Group* opened = group.get();
    add(std::move(group));
    tree_->open.push_back(opened);
    return *this;
}

Builder Builder::endGroup() {
    if (!tree_->open.empty()) {
        tree_->open.pop_back();
    }
    return *this;
}

void Builder::add(std::unique_ptr<IAnimation> child) {
    VANTREL_ASSERT(!tree_->open.empty() && "no open group");
    tree_->open.back()->add(std::move(child));
}

std::unique_ptr<IAnimation> Builder::build() {
    VANTREL_ASSERT(tree_->root != nullptr && "the tree was handed out already");
    tree_->open.clear();
    tree_->root->prepare();
    return std::move(tree_->root);
}

}  // namespace vantrel::animation
