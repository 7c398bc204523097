/*
 * A fixed apparatus that takes every particle and lets out only one colour, the same in all three
 * states. Its first parameter byte sets that colour and picks the matching frame of its still
 * layers.
 */
#include "elements/accept_color_pipe.h"

#include "logging/assertion.h"

AcceptColorPipe::AcceptColorPipe() {
    setMovable(false);
}

AcceptColorPipe::AcceptColorPipe(const AcceptColorPipe& prototype)
    : AcceptColorPipeAlembic(prototype) {
    // The Alembic copy sets the movable flag; this clears it again, so placed copies stay fixed
    // too.
    setMovable(false);
}

std::unique_ptr<Alembic> AcceptColorPipe::clone() const {
    return std::unique_ptr<Alembic>(new AcceptColorPipe(*this));
}

void AcceptColorPipe::update(float /*dt*/) {
    followBody();
    step();
    updateEmptyState();
    emitOutputs();
}

void AcceptColorPipe::setParam(std::span<const std::uint8_t> bytes) {
    // With no bytes, the colour and the frames are left as they were.
    if (bytes.empty()) {
        return;
    }
    const auto colour = static_cast<ParticleColor>(bytes[0]);
    outputPolicy().selectColours.fill(colour);
    for (const auto& layer : getLayers()) {
        if (layer->getKind() == GameObjectKind::staticLayer) {
            // A colour of 1 to 7 maps to frame 0 to 6.
            layer->setFrame(static_cast<std::uint16_t>(colour - 1));
        } else {
            VANTREL_ASSERT(layer->getKind() == GameObjectKind::animatedLayer &&
                           "wtf? Unknown object type in layers");
        }
    }
}

void AcceptColorPipe::getParam(std::vector<std::uint8_t>& bytes) const {
    bytes.push_back(getColour());
}
