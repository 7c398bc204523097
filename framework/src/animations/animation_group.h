#pragma once

#include <memory>
#include <vector>

#include "animations/i_animation.h"
#include "common/replacement_allocator.h"

namespace vantrel::animation {

// An inner node of an animation tree: it owns its children and hands its own progress down
// to them, so a scene runs a whole tree as one animation. Durations are known after prepare.
class Group : public IAnimation {
  public:
    using Child = std::unique_ptr<IAnimation>;
    using Children = std::vector<Child, ReplacementAllocator<Child>>;

    // Appended as the last child.
    void add(Child child);
    // Prepares every child, first to last.
    void prepare() override;

    const Children& getChildren() const { return children_; }

  protected:
    Children children_;
};

// Runs its children together over the longest child's duration: every child gets the group's
// progress unchanged, so a shorter child is stretched over the whole group.
class ParallelGroup final : public Group {
  public:
    float getDuration() override { return duration_; }
    void prepare() override;

  private:
    void apply() override;

    float duration_ = 0.0f;
};

// Runs its children one after another over the sum of their durations. A frame that carries
// the progress over several children finishes each of them in order; a child begins, and so
// reads its start value, only once the progress passes its start.
class SequenceGroup final : public Group {
  public:
    float getDuration() override { return duration_; }
    void prepare() override;

  private:
    void apply() override;

    float duration_ = 0.0f;
};

}  // namespace vantrel::animation
