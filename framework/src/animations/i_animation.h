#pragma once

#include "common/small_object_allocator.h"

namespace vantrel::animation {

// A tween or a group of tweens driven by a normalised progress from 0 to 1. A scene advances
// it by frame time / duration each frame; the subclasses capture their start in begin and
// write their property in apply. Animations are small and made often: they come from the
// small-object pools.
class IAnimation : public SmallObject {
  public:
    IAnimation() = default;
    IAnimation(const IAnimation&) = delete;
    IAnimation& operator=(const IAnimation&) = delete;
    virtual ~IAnimation() = default;

    // Seconds; a scene finishes an animation of 0 or less at once.
    virtual float getDuration() = 0;
    // Called once when a finished tree is handed out.
    virtual void prepare() {}

    // The one way progress changes: clamped to [0, 1], or wrapped to its fraction when
    // looping; an unchanged value does nothing, the first change begins the animation, and
    // every change applies it.
    void setProgress(float progress);
    float getProgress() const { return progress_; }
    bool isLooping() const { return looping_; }
    // Nothing clears the flag again.
    void setLooping() { looping_ = true; }

  protected:
    virtual void begin() {}
    virtual void apply() = 0;

  private:
    float progress_ = 0.0f;
    bool beginPending_ = true;
    bool looping_ = false;
};

}  // namespace vantrel::animation
