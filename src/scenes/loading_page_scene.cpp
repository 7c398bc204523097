/*
 * Builds the loading page as an ordinary menu scene over its interface file.
 */
#include "scenes/loading_page_scene.h"

namespace tav::scenes {

LoadingPageScene::LoadingPageScene(std::string interfaceFile, FrontEnd& frontEnd)
    : MenuScene(std::move(interfaceFile), frontEnd) {}

}  // namespace tav::scenes
