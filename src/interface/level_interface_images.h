#pragma once

#include <memory>
#include <span>
#include <vector>

class LevelScene;

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

// Every image that the interface over a running level can show: those the screens name (the
// in-level interface and those shown over it, such as the pause menu, given by their interface
// files), the selection circle's, the bonus popup's, the stock's count tag, each target's
// completion panel and the watched particle's icon. Loaded with the level on the loading thread,
// so that one which cannot be loaded refuses the level on the loading page instead of ending the
// program in play; while they are held, the widgets find them in the texture manager's cache.
// The screens' files are judged first (screenWidgets). Throws vantrel::engine::ResourceError
// with the reason of the first screen that could not be shown, or naming the first file found
// nowhere or that cannot be loaded.
std::vector<std::shared_ptr<vantrel::graphics::Texture>> loadLevelInterfaceImages(
    const LevelScene& level, std::span<const char* const> screens);
