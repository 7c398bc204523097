/*
 * Collects every image file the level's interface can show and loads each one, returning the
 * textures for the caller to hold. Screen files are read and judged first, so a screen that cannot
 * be shown throws before any image loads. Next come the interface's own widget files, then those
 * that depend on the level's targets and watched particle.
 */
#include "interface/level_interface_images.h"

#include <string>

#include "elements/object_target.h"
#include "interface/alembic_count_tag.h"
#include "interface/in_game_popup.h"
#include "interface/interface_texture.h"
#include "interface/level_interface.h"
#include "interface/screen_widgets.h"
#include "interface/selection_circle.h"
#include "interface/target_completion.h"
#include "level/level_scene.h"

namespace {

// The files the interface's own widgets name; "" where a widget shows no image.
std::vector<std::string> widgetImageFiles(const LevelScene& level) {
    std::vector<std::string> files = {
        StretchableSquare::kImageFile,   SelectionCircle::kOuterRingFile,
        SelectionCircle::kInnerRingFile, InGamePopup::kCanvasFile,
        InGamePopup::kOuterCogFile,      InGamePopup::kInnerCogFile,
        AlembicCountTag::kImageFile,
    };
    for (const ObjectTarget* target : level.getTargets()) {
        // Pushed once per target, so the panel file repeats and each repeat is passed to the
        // loader again.
        files.push_back(TargetCompletion::kPanelFile);
        files.push_back(TargetCompletion::colourIndicatorFile(target->getColor()));
        files.push_back(TargetCompletion::stateIndicatorFile(target->getState()));
    }
    const ParticleState state = level.getWatchedState();
    const ParticleColor colour = level.getWatchedColor();
    if (isParticleState(state) && isParticleColor(colour)) {
        files.push_back(LevelInterface::wasteIconFile(state, colour));
    }
    return files;
}

}  // namespace

std::vector<std::shared_ptr<vantrel::graphics::Texture>> loadLevelInterfaceImages(
    const LevelScene& level, std::span<const char* const> screens) {
    std::vector<std::string> files;
    for (const char* screen : screens) {
        const std::vector<std::string> named = vantrel::ui::imageFiles(screenWidgets(screen));
        files.insert(files.end(), named.begin(), named.end());
    }
    const std::vector<std::string> own = widgetImageFiles(level);
    files.insert(files.end(), own.begin(), own.end());

    std::vector<std::shared_ptr<vantrel::graphics::Texture>> images;
    for (const std::string& file : files) {
        // Empty names stand for widgets without an image and are skipped.
        if (!file.empty()) {
            images.push_back(loadInterfaceTexture(file));
        }
    }
    return images;
}
