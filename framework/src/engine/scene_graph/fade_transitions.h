#pragma once

#include "engine/scene_graph/transition.h"

namespace vantrel::engine {

// The outgoing layer fading away.
class FadeOutTransition : public Transition {
  public:
    using Transition::Transition;
    void draw() override;
};

// The incoming layer fading in.
class FadeInTransition : public Transition {
  public:
    using Transition::Transition;
    void draw() override;
};

// The incoming layer fading in over the outgoing one.
class CrossFadeTransition : public Transition {
  public:
    using Transition::Transition;
    void draw() override;
};

}  // namespace vantrel::engine
