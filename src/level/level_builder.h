#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_file.h"
#include "level/level_scene.h"

namespace vantrel::engine {
class ResourceManager;
}

namespace vantrel::graphics {
class Texture;
}

// Builds the level scene of a level file: its fixed apparatus, targets, taps and obstacles
// placed in the world, the links between named objects, and the apparatus the player gets in
// the stock. Runs on the loading thread; only the scene it makes is touched.
class LevelBuilder {
  public:
    struct Level {
        std::unique_ptr<LevelScene> scene;
        // The stock's apparatus types, one entry per apparatus, in file order.
        std::vector<std::string> stock;
        // The images of the interface over the level, which the loading page loads once the
        // level is built; held with the level.
        std::vector<std::shared_ptr<vantrel::graphics::Texture>> interfaceImages;
    };

    // The level of the file at `path` (such as "levels/level_01.level"), with the images it
    // shows besides its interface: the background, the masks of particles, targets and timers,
    // the stock icons. Throws LevelFileError naming the file and the reason when the file is
    // missing or refused, or one of its object files is, the objects its generators release
    // among them, or one of its images cannot be loaded; nothing of the level is kept then.
    static Level loadFromFile(std::string_view path,
                              std::shared_ptr<const vantrel::engine::ResourceManager> resources,
                              GameStateMachine& states);
};
