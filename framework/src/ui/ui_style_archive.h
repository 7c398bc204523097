#pragma once

#include <memory>

#include "ui/custom_widget_factory.h"
#include "ui/ui_style.h"

namespace vantrel::ui {

// The styles every interface file may name, in the language's copy when it has one.
inline constexpr const char* kSharedStylesFile = "ui/styles.xml";

// What every interface scene shares: the styles of kSharedStylesFile, the game's widget factory
// and the design size, the screen size the interface files are laid out for. Engine thread only.
class UIStyleArchive {
  public:
    // Made, and the shared styles loaded, on first use.
    static UIStyleArchive& instance();
    static void destroyInstance();

    UIStyleArchive(const UIStyleArchive&) = delete;
    UIStyleArchive& operator=(const UIStyleArchive&) = delete;

    // Reads kSharedStylesFile into the list; a file that is missing, cannot be read or is
    // malformed, or a style it cannot hold, throws engine::ResourceError naming the copy at fault
    // with the reason, and leaves the list as it was.
    static void loadStyles(UIStyleList& list);
    // Loads the shared styles again, replacing those loaded before.
    void reloadStyles();

    const UIStyleList& getSharedStyles() const { return sharedStyles_; }

    // Null until the game installs one.
    CustomWidgetFactory* getCustomFactory() const { return customFactory_.get(); }
    void setCustomFactory(std::unique_ptr<CustomWidgetFactory> factory);

    // 0 x 0 until the game sets it.
    float getDesignWidth() const { return designWidth_; }
    float getDesignHeight() const { return designHeight_; }
    void setDesignSize(float width, float height);

  private:
    UIStyleArchive() = default;

    std::unique_ptr<CustomWidgetFactory> customFactory_;
    UIStyleList sharedStyles_;
    float designWidth_ = 0.0f;
    float designHeight_ = 0.0f;
};

}  // namespace vantrel::ui
