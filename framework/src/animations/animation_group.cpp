#include "animations/animation_group.h"

#include <algorithm>
#include <utility>

#include "logging/assertion.h"

namespace vantrel::animation {

namespace {

// A child of 0 seconds or less takes no time in a sequence: it finishes as soon as the
// progress reaches its place.
float timeTaken(IAnimation& child) {
    return std::max(0.0f, child.getDuration());
}

}  // namespace

void Group::add(Child child) {
    VANTREL_ASSERT(child != nullptr);
    children_.push_back(std::move(child));
}

void Group::prepare() {
    for (const Child& child : children_) {
        child->prepare();
    }
}

void ParallelGroup::prepare() {
    Group::prepare();
    duration_ = 0.0f;
    for (const Child& child : children_) {
        duration_ = std::max(duration_, child->getDuration());
    }
}

void ParallelGroup::apply() {
    for (const Child& child : children_) {
        child->setProgress(getProgress());
    }
}

void SequenceGroup::prepare() {
    Group::prepare();
    duration_ = 0.0f;
    for (const Child& child : children_) {
        duration_ += timeTaken(*child);
    }
}

void SequenceGroup::apply() {
    const float progress = getProgress();
    // Children that all take no time finish together.
    if (!(duration_ > 0.0f)) {
        for (const Child& child : children_) {
            child->setProgress(1.0f);
        }
        return;
    }
    // Summed in the order and rounding of prepare, so the last child ends exactly at 1.0.
    float elapsed = 0.0f;
    float previousEnd = 0.0f;
    for (const Child& child : children_) {
        elapsed += timeTaken(*child);
        const float end = elapsed / duration_;
        if (end <= progress) {
            child->setProgress(1.0f);
        } else if (previousEnd < progress) {
            child->setProgress((progress - previousEnd) / (end - previousEnd));
            return;
        } else {
            child->setProgress(0.0f);
        }
        previousEnd = end;
    }
}

}  // namespace vantrel::animation
