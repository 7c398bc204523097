#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "animations/animation.h"
#include "animations/animation_group.h"
#include "common/replacement_allocator.h"

namespace vantrel::animation {

enum class GroupKind : std::int32_t { parallel = 0, sequence = 1 };

// Assembles an animation tree step by step: groups open inside the current group, tweens are
// appended to it, and `build` hands out the root. Builders are values: copies, and the
// builders the steps return, share one tree under construction, so steps chain:
//
//   Builder(GroupKind::sequence)
//       .beginGroup(GroupKind::parallel)
//       .animate<Image, LinearEase, Node::property_opacity_>(icon, 1.0f, 0.5f)
//       .endGroup()
//       .animate<UINode, QuadraticEaseOut, Node::property_position_>(panel, 1.0f, {0, 20})
//       .build();
//
// A tree never handed out is deleted with the last builder that shares it.
class Builder {
  public:
    // Opens the root group.
    explicit Builder(GroupKind rootKind);

    // Opens a group as the last child of the current group; it becomes the current group.
    Builder beginGroup(GroupKind kind);
    // Closes the current group; the enclosing one becomes current. Nothing when none is open.
    Builder endGroup();

    // Appends a tween to the current group, with the argument order of its kind of property.
    template <class Target, class Ease, OneValueProperty Property>
    Builder animate(Target* target, float end, float duration, Completion completion = nullptr) {
        add(Animation<Target, Ease, Property>::create(target, end, duration,
                                                      std::move(completion)));
        return *this;
    }
    template <class Target, class Ease, TwoValueProperty Property>
    Builder animate(Target* target, float duration, Completion completion,
                    const typename Property::Value& end) {
        add(Animation<Target, Ease, Property>::create(target, duration, std::move(completion),
                                                      end));
        return *this;
    }
    template <class Target, class Ease, TwoValueProperty Property>
    Builder animate(Target* target, float duration, const typename Property::Value& end) {
        add(Animation<Target, Ease, Property>::create(target, duration, end));
        return *this;
    }

    // Closes every open group and hands out the root, the whole tree prepared (its durations
    // computed). Nothing can be added afterwards, and the tree is handed out only once.
    std::unique_ptr<IAnimation> build();

  private:
    struct Tree {
        std::unique_ptr<Group> root;
        // Outermost first; the last is the current group.
        std::vector<Group*, ReplacementAllocator<Group*>> open;
    };

    void add(std::unique_ptr<IAnimation> child);

    std::shared_ptr<Tree> tree_;
};

}  // namespace vantrel::animation
