#pragma once

#include <string>
#include <vector>

#include "engine/scene_graph/node.h"
#include "graphics/texture.h"
#include "ui/image.h"

namespace tav::test {

// The images of a widget tree that show (they and every parent above opacity 0) and reach above
// the screen's top edge or below its bottom edge: each as its texture's name and its top and
// bottom on the screen.
inline void collectImagesOffScreen(const vantrel::engine::Node& node, float screenHeight,
                                   std::vector<std::string>& found) {
    if (node.getOpacity() <= 0.0f) {
        return;
    }
    if (const auto* image = dynamic_cast<const vantrel::ui::Image*>(&node);
        image != nullptr && image->getTexture() != nullptr) {
        const auto* stretched = dynamic_cast<const vantrel::ui::StretchedImage*>(image);
        const float height = stretched != nullptr
                                 ? stretched->getHeight()
                                 : static_cast<float>(image->getTexture()->imageHeight);
        const float top = image->getWorldPosition().y - image->getAnchorY();
        if (top < 0.0f || top + height > screenHeight) {
            found.push_back(image->getTexture()->name + " " + std::to_string(top) + ".." +
                            std::to_string(top + height));
        }
    }
    for (const vantrel::engine::Node* child = node.getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        collectImagesOffScreen(*child, screenHeight, found);
    }
}

inline std::vector<std::string> imagesOffScreen(const vantrel::engine::Node& root,
                                                float screenHeight) {
    std::vector<std::string> found;
    collectImagesOffScreen(root, screenHeight, found);
    return found;
}

}  // namespace tav::test
