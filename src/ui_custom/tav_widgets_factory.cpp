/*
 * Builds the game's own widget for an element type named in the interface files; only NumberStripe
 * is handed the scene, which its count animations run in.
 */
#include "ui_custom/tav_widgets_factory.h"

#include "ui_custom/character_thumb.h"
#include "ui_custom/number_stripe.h"
#include "ui_custom/plain_widgets.h"
#include "ui_custom/tutorial.h"

namespace tav::ui_custom {

// Names must match exactly; any other spelling or case gives null.
std::unique_ptr<vantrel::ui::UINode> TavWidgetsFactory::create(const std::string& type,
                                                               const vantrel::ui::UIStyle& style,
                                                               vantrel::ui::UIScene& scene) {
    if (type == "number_stripe") {
        return std::make_unique<NumberStripe>(style, scene);
    }
    if (type == "character_thumb") {
        return std::make_unique<CharacterThumb>(style);
    }
    if (type == "object_goal") {
        return std::make_unique<ObjectGoal>(style);
    }
    if (type == "particle_waste") {
        return std::make_unique<ParticleWaste>(style);
    }
    if (type == "tutorial") {
        return std::make_unique<Tutorial>(style);
    }
    return nullptr;
}

}  // namespace tav::ui_custom
