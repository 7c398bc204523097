/*
 * Sets the fixed-function texture combiner or blend state for each filter kind, and provides their
 * factories. Unit selection, unit 1 texturing and blend functions go through GLStateMirror, which
 * skips calls that match its cached state. glTexEnv calls go straight to GL and act on whichever
 * unit is active, so each apply selects the unit before setting its environment.
 */
#include "graphics/filters.h"

#include <GL/glew.h>

#include "common/replacement_allocator.h"
#include "graphics/gl_state_mirror.h"

namespace vantrel::graphics {
namespace {

void setEnvColor(float red, float green, float blue, float alpha) {
    const GLfloat colour[4] = {red, green, blue, alpha};
    // Sets the constant colour that GL_CONSTANT sources read, for the active unit only.
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
}

void setEnv(GLenum name, GLint value) {
    glTexEnvi(GL_TEXTURE_ENV, name, value);
}

}  // namespace

void SimpleFilter::apply() {
    GLStateMirror& mirror = GLStateMirror::instance();
    mirror.setActiveTexture(GL_TEXTURE1);
    mirror.setTexturing(false);
    // Unit 0 is made active again before the mode is set, so GL_MODULATE lands on unit 0 even when
    // grayscale left unit 1 active.
    mirror.setActiveTexture(GL_TEXTURE0);
    mirror.setClientActiveTexture(GL_TEXTURE0);
    setEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void BrightnessFilter::apply() {
    setEnv(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // A brightness that is not a number takes the darkening branch.
    const bool brighten = brightness > 1.0f;
    // For example, 1.3 adds 0.3 to each channel, 0.8 subtracts 0.2, and exactly 1 subtracts 0.
    const float amount = brighten ? brightness - 1.0f : 1.0f - brightness;
    setEnv(GL_COMBINE_RGB, brighten ? GL_ADD : GL_SUBTRACT);
    setEnv(GL_SOURCE0_RGB, GL_TEXTURE);
    setEnv(GL_SOURCE1_RGB, GL_CONSTANT);
    setEnvColor(amount, amount, amount, amount);
    setEnv(GL_COMBINE_ALPHA, GL_MODULATE);
    setEnv(GL_SOURCE0_ALPHA, GL_TEXTURE);
    setEnv(GL_SOURCE1_ALPHA, GL_PRIMARY_COLOR);
}

void GrayscaleFilter::apply() {
    GLStateMirror& mirror = GLStateMirror::instance();
    mirror.setBlendFunction(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    setEnv(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    setEnv(GL_COMBINE_RGB, GL_INTERPOLATE);
    setEnv(GL_SOURCE0_RGB, GL_TEXTURE);
    setEnv(GL_SOURCE1_RGB, GL_CONSTANT);
    setEnv(GL_SOURCE2_RGB, GL_CONSTANT);
    // Source 2 is the constant as well, and under the default operand its alpha of 0.25 weighs the
    // texture against white.
    setEnvColor(1.0f, 1.0f, 1.0f, 0.25f);

    // Unit 1 holds the renderer's grey texture; enabling it makes its combiner stage run.
    mirror.setActiveTexture(GL_TEXTURE1);
    mirror.setTexturing(true);
    // These settings apply to unit 1 because it is now active; source 0 is unit 0's combined
    // result.
    setEnv(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    setEnv(GL_COMBINE_RGB, GL_DOT3_RGB);
    setEnv(GL_SOURCE0_RGB, GL_PREVIOUS);
    setEnv(GL_SOURCE1_RGB, GL_CONSTANT);
    setEnv(GL_COMBINE_ALPHA, GL_MODULATE);
    setEnv(GL_SOURCE0_ALPHA, GL_PREVIOUS);
    setEnv(GL_SOURCE1_ALPHA, GL_PRIMARY_COLOR);
    setEnvColor(0.547f, 0.758f, 0.331f, 1.0f);
}

void FullScreenBrightnessFilter::apply() {
    GLStateMirror::instance().setBlendFunction(GL_ONE, GL_ONE);
}

void LightenFilter::apply() {
    GLStateMirror::instance().setBlendFunction(GL_SRC_ALPHA, GL_ONE);
}

namespace {

// Filters live in the small-object allocator.
template <class Kind>
std::shared_ptr<Filter> makeFilter() {
    // allocate_shared puts the control block and the filter in one block taken from this
    // allocator.
    return std::allocate_shared<Kind>(ReplacementAllocator<Kind>());
}

// Stateless kinds are shared by every user for the rest of the process.
template <class Kind>
std::shared_ptr<Filter> sharedFilter() {
    // Created on the first call; function-local static initialization runs only once, even when
    // callers are concurrent.
    static const std::shared_ptr<Filter> filter = makeFilter<Kind>();
    return filter;
}

}  // namespace

std::shared_ptr<Filter> makeSimpleFilter() {
    return sharedFilter<SimpleFilter>();
}

std::shared_ptr<Filter> makeGrayscaleFilter() {
    return sharedFilter<GrayscaleFilter>();
}

std::shared_ptr<Filter> makeLightenFilter() {
    return sharedFilter<LightenFilter>();
}

std::shared_ptr<Filter> makeBrightnessFilter() {
    // Each call makes a new filter, since each user sets its own brightness field.
    return makeFilter<BrightnessFilter>();
}

std::shared_ptr<Filter> makeFullScreenBrightnessFilter() {
    return makeFilter<FullScreenBrightnessFilter>();
}

}  // namespace vantrel::graphics
