/*
 * Each fade holds a ScreenPass while it composites a layer at an opacity taken from progress: one
 * minus progress when fading out, progress itself when fading in.
 */
#include "engine/scene_graph/fade_transitions.h"

#include "engine/scene_graph/layer.h"

namespace vantrel::engine {

void FadeOutTransition::draw() {
    const ScreenPass pass;
    composite(outgoing_.get(), 1.0f - progress());
}

void FadeInTransition::draw() {
    const ScreenPass pass;
    composite(incoming_.get(), progress());
}

void CrossFadeTransition::draw() {
    const ScreenPass pass;
    // Without an outgoing layer, only the incoming one is drawn.
    if (outgoing_) {
        composite(outgoing_.get(), outgoing_->getCompositeOpacity());
    }
    composite(incoming_.get(), progress());
}

}  // namespace vantrel::engine
