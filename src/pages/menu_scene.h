#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "elements/catalog/interface_widgets.h"
#include "engine/runtime/class_invocation.h"
#include "engine/scene_graph/point.h"
#include "fsm/fsm_request.h"
#include "pages/front_end.h"
#include "ui/ui_node.h"
#include "ui/ui_scene.h"

namespace vantrel::animation {
class IAnimation;
}  // namespace vantrel::animation

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace vantrel::ui {
class Button;
class Image;
class StretchedImage;
}  // namespace vantrel::ui

namespace tav::scenes {

class MenuScene;

// A decorative cog that turns while its button is hovered: +360 or -360 degrees a second.
struct Cog {
    std::string_view name;
    float turn;
};

// The hover of one button: its highlight ("<button>_hover") fades in and its cogs turn, looping,
// while the pointer is over it; on leaving, the highlight goes at once and the cogs stop where
// they are. Lives in its scene; re-attached to the fresh widgets at every build.
class ButtonHover {
  public:
    ButtonHover(std::string button, std::vector<Cog> cogs, float fadeTime = 0.25f);

    const std::string& button() const { return button_; }
    // Finds the highlight and the cogs among the scene's widgets and drops the animations of
    // the last entry.
    void attach(MenuScene& scene);

    void enter();
    void leave();

  private:
    std::string button_;
    std::vector<Cog> cogs_;
    float fadeTime_;
    MenuScene* scene_ = nullptr;
    vantrel::ui::Image* highlight_ = nullptr;
    std::vector<vantrel::ui::Image*> cogImages_;
    std::shared_ptr<vantrel::animation::IAnimation> hoverAnimation_;
    std::shared_ptr<vantrel::animation::IAnimation> cogAnimation_;
};

// What every page of the front end shares: button binding with hover highlights and cogs, the
// fades of the whole page, full-screen copies of images and requests to the state machine.
// Widgets are looked up by name after each build; a name the interface file lacks, or a widget
// of another kind, throws vantrel::engine::ResourceError naming the file and the widget. A file
// of the interface widget table is asked only for the widgets the table lists.
class MenuScene : public vantrel::ui::UIScene {
  public:
    MenuScene(std::string interfaceFile, FrontEnd& frontEnd);

    vantrel::ui::Image& image(std::string_view name) const;
    vantrel::ui::Button& button(std::string_view name) const;
    vantrel::ui::UINode& widget(std::string_view name) const;
    // The widget of that name as a Kind; one of another element type than the Kind's
    // (interface_widgets::elementType) throws too.
    template <class Kind>
    Kind& widgetOf(std::string_view name) const {
        return requireElementOf<Kind>(name, interface_widgets::elementType<Kind>);
    }

    // Where the design-sized interface stands on the logical screen: half the difference.
    static vantrel::engine::Point centringOffset();

  protected:
    FrontEnd& frontEnd() const { return frontEnd_; }

    // What the build does with a button's highlight.
    enum class Highlight { hide, asTheFileGivesIt };

    // The button's tap and hover handlers and its opacity 0 (the images of the file show it).
    template <class Scene>
    vantrel::ui::Button& bindButton(ButtonHover& hover, Scene* scene, void (Scene::*tap)(),
                                    Highlight highlight = Highlight::hide) {
        return bindButton(hover, vantrel::engine::makeClassInvocation(scene, tap), highlight);
    }
    vantrel::ui::Button& bindButton(ButtonHover& hover,
                                    std::shared_ptr<vantrel::engine::Invocation> tap,
                                    Highlight highlight);

    // On a screen shorter than the design, stands the design's top at the screen's top instead of
    // centring it: for a page whose top band holds cards that must show whole while its foot has
    // room to spare. Called after the build; the page's bands then reach from the root's place.
    void standTopOnShortScreen();

    // Centres the anchors of the cogs, so that they turn about their middle in place.
    void centerCogs(const std::vector<std::string_view>& names) const;

    // A copy of the image stretched over the whole logical screen at the image's z order; the
    // image itself is hidden. Deleted with the page's widgets.
    vantrel::ui::StretchedImage& coverScreenWith(vantrel::ui::Image& image);
    // The bar that shows a volume slider's level, from the texture of "slider_level": at the
    // slider's position moved down by dy, just behind it. Deleted with the page's widgets.
    vantrel::ui::Image& addSliderLevelBar(const vantrel::ui::UINode& slider, float dy);
    // Writes the angle only when it changes, so that an unchanged cog keeps its transform.
    static void turnTo(vantrel::ui::Image& cog, float angle);
    // Plays the first of the sounds that is not playing, so that quick slider moves overlap;
    // nothing while any of them is not made yet.
    static void playFirstIdle(std::span<const std::shared_ptr<vantrel::audio::AudioSource>> sounds);

    void fadeIn(float seconds);
    // From full opacity to none; then the completion.
    void fadeOut(float seconds, std::shared_ptr<vantrel::engine::Invocation> completion);
    // From the opacity the page has now to none.
    void fadeOutFromHere(float seconds, std::shared_ptr<vantrel::engine::Invocation> completion);

    void post(std::string_view state, vantrel::fsm::FSMRequestType kind) const;
    void postPop() const;

  private:
    FrontEnd& frontEnd_;
};

}  // namespace tav::scenes
