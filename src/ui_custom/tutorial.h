#pragma once

#include <cstdint>
#include <string>

#include "ui/ui_node.h"

class TiXmlElement;

namespace vantrel::ui {
class Image;
}  // namespace vantrel::ui

namespace tav::ui_custom {

// The tutorial list "config/tutorial.xml": its first element holds the entries, each with the
// "level_id" it belongs to and the "filename" of its picture under kTutorialFolder.
inline constexpr const char* kTutorialList = "config/tutorial.xml";
inline constexpr const char* kTutorialFolder = "/ui_custom/tutorial/";
// The longest picture path, folder included.
inline constexpr std::size_t kMaxTutorialPath = 127;

// The entry of the list shown while `level` loads: the first whose "level_id" reads as the level
// ("%d"; an entry without one belongs to no level), else the entry at `random` modulo the number
// of entries, whichever level it belongs to. Null when the list has no entries.
const TiXmlElement* chooseTutorialEntry(const TiXmlElement* list, std::int32_t level,
                                        unsigned random);

// The loading page's place for a hint picture, under the element type "tutorial".
class Tutorial final : public vantrel::ui::UINode {
  public:
    using UINode::UINode;

    // Adds the picture of the level (a random one for a level without its own) as a child. A list
    // that cannot be read or has no entries, an entry without a picture name or a picture that is
    // missing adds nothing, with a log line.
    void loadForLevel(std::int32_t level);

    vantrel::ui::Image* page() const { return page_; }

  private:
    vantrel::ui::Image* page_ = nullptr;
};

}  // namespace tav::ui_custom
