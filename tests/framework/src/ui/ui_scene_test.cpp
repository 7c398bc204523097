/*
 * Tests how UIScene builds a widget tree from an interface file, resolves styles, reports broken
 * files and style lists, centres its root and routes pointer events. A ProbeFactory installed as
 * the archive's custom factory makes Probe widgets for the types it lists and records each type it
 * is asked for. Each Probe logs every event it gets under its style name and hit-tests its own
 * box. SetUp sets both the design size and the display mode to 1024 x 768, so the root sits at the
 * origin unless a test changes the display mode before activating.
 */
#include "ui/ui_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/xml_data.h"
#include "engine/resources/resource_error.h"
#include "input/input_event.h"
#include "platform/linux/display_mode.h"
#include "support/unreadable_files.h"
#include "ui/image.h"
#include "ui/interface_file.h"
#include "ui/ui_node.h"
#include "ui/ui_style.h"
#include "ui/ui_style_archive.h"
#include "ui/widgets_factory.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

using Log = std::vector<std::string>;

// Writes "<name> <event type>" for each event it is given.
class EventLog final : public engine::ParameterizedInvocation<input::InputEvent*> {
  public:
    EventLog(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void invoke(input::InputEvent* event) override {
        log_.push_back(name_ + " " + std::to_string(event->type));
    }

  private:
    // A reference to the fixture's log, which outlives every scene a test builds.
    Log& log_;
    std::string name_;
};

// A widget that answers hit tests over its style's box from its world position, and logs the
// events it is given.
class Probe final : public UINode {
  public:
    // Keeps a copy of the resolved style for the checks, plus its box size; because the logging
    // handler is the default one, every event type that reaches the probe is logged.
    Probe(const UIStyle& style, Log& log)
        : UINode(style), style_(style), width_(style.width), height_(style.height) {
        setDefaultHandler(std::make_shared<EventLog>(log, style.name));
    }

    // Children are asked first, and only when none takes the point does the probe test its own
    // box. That box includes its left and top edges but not its right and bottom ones, so a
    // 100-wide probe at x 0 takes 99.9 but not 100.
    Node* hitTest(const engine::Point& point, float depth) override {
        Node* child = Node::hitTest(point, depth);
        const engine::Point at = getWorldPosition();
        const bool inside = point.x >= at.x && point.x < at.x + width_ && point.y >= at.y &&
                            point.y < at.y + height_;
        return child != nullptr ? child : (inside ? this : nullptr);
    }

    const UIStyle& style() const { return style_; }

  private:
    UIStyle style_;
    float width_;
    float height_;
};

// Makes probes of "probe" elements (and of "Button", which is not the toolkit's), nothing of the
// rest; it notes every type it is asked for.
class ProbeFactory final : public CustomWidgetFactory {
  public:
    ProbeFactory(Log& events, Log& asked) : events_(events), asked_(asked) {}

    // The scene asks this factory only for the types listed here.
    std::span<const std::string_view> types() const override { return kTypes; }

    std::unique_ptr<UINode> create(const std::string& type, const UIStyle& style,
                                   UIScene&) override {
        // Every request is recorded, so a test can check which types reached the factory.
        asked_.push_back(type);
        if (std::ranges::find(kTypes, type) != kTypes.end()) {
            return std::make_unique<Probe>(style, events_);
        }
        return nullptr;
    }

  private:
    static constexpr std::array<std::string_view, 2> kTypes = {"probe", "Button"};

    Log& events_;
    Log& asked_;
};

class UISceneTest : public test::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        writeEmptyLists();
        startEngine();
        UIStyleArchive& archive = UIStyleArchive::instance();
        // The design size and the display mode are set equal, so the root is placed at the origin
        // for every test that keeps them.
        archive.setDesignSize(1024.0f, 768.0f);
        archive.setCustomFactory(std::make_unique<ProbeFactory>(events_, asked_));
        platform::currentDisplayMode.width = 1024.0f;
        platform::currentDisplayMode.height = 768.0f;
    }

    void TearDown() override {
        // The display mode is global, so it is reset to its defaults for the tests that follow.
        platform::currentDisplayMode = {};
        UITest::TearDown();
    }

    // The scene of "ui/test/test.xml" holding the given file, activated.
    std::unique_ptr<UIScene> activeScene(const std::string& xml) {
        writeDataFile("ui/test/test.xml", xml);
        auto scene = std::make_unique<UIScene>("ui/test/test.xml");
        scene->activate();
        return scene;
    }

    static const Probe* probe(const UIScene& scene, const std::string& name) {
        // Null when the name is unknown or the widget is not a Probe.
        return dynamic_cast<const Probe*>(scene.getElement(name));
    }

    static void send(UIScene& scene, std::uint32_t type, float x, float y) {
        // Only the type and position are set; the scene hit-tests with the position and passes the
        // event on.
        input::InputEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        scene.handleInputEvent(&event);
    }

    Log events_;
    Log asked_;
};

TEST_F(UISceneTest, BuildsNestedWidgetsAndNamesThem) {
    const auto scene = activeScene(R"(<screen>
        <Elements>
            <probe name="panel" x="100" y="50">
                <probe name="inner" x="10" y="5"/>
                <probe x="1"/>
            </probe>
            <probe name="dup" x="1"/>
            <probe name="dup" x="2"/>
            <probe name=""/>
        </Elements>
        <Other><probe name="ignored"/></Other>
    </screen>)");
    // panel holds inner and an unnamed probe, hence two children; inner's world position adds its
    // offset to panel's, 100 + 10 and 50 + 5.
    const Probe* panel = probe(*scene, "panel");
    const Probe* inner = probe(*scene, "inner");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(panel->getParent(), &scene->getUIRoot());
    EXPECT_EQ(inner->getParent(), panel);
    EXPECT_EQ(panel->getChildCount(), 2u);
    EXPECT_EQ(inner->getWorldPosition(), (engine::Point{110.0f, 55.0f}));
    // Both dup probes are built and stay children of the root; only the name points at the later
    // one.
    EXPECT_EQ(probe(*scene, "dup")->getX(), 2.0f) << "the later of two names wins";
    EXPECT_EQ(scene->getElement("ignored"), nullptr);
    // An empty name is not registered, though its probe is still built, and elements outside
    // Elements, like ignored, are not built at all.
    EXPECT_EQ(scene->getElement(""), nullptr);
    // Four children: panel, both dup probes and the empty-named one.
    EXPECT_EQ(scene->getUIRoot().getChildCount(), 4u);
    EXPECT_EQ(scene->getUIRoot().getParent(), &scene->getRoot());
}

TEST_F(UISceneTest, AnElementStartsFromItsSceneStyleThenFromASharedOne) {
    writeDataFile("ui/styles.xml", R"(<styles>
        <s stylename="plate" x="1" y="1" width="300"/>
        <s stylename="shared_only" color="1, 2, 3, 4"/>
    </styles>)");
    // Shared styles are loaded from the list; the screen's own Styles sections then take
    // precedence by name.
    UIStyleArchive::instance().reloadStyles();
    const auto scene = activeScene(R"(<screen>
        <Styles><s stylename="plate" x="5" name="from_scene"/></Styles>
        <Elements>
            <probe style="plate" y="7"/>
            <probe style="shared_only" name="shared"/>
            <probe style="unknown" name="own" x="3"/>
        </Elements>
        <Styles><s stylename="plate" x="9" name="replaced"/></Styles>
        <Elements><probe style="plate"/></Elements>
    </screen>)");
    const Probe* fromScene = probe(*scene, "from_scene");
    ASSERT_NE(fromScene, nullptr);
    // x 5 comes from the scene style and y 7 from the element itself; the name comes from the
    // style too.
    EXPECT_EQ(fromScene->getPosition(), (engine::Point{5.0f, 7.0f}));
    // The scene style replaces the shared plate whole, so width falls back to 100 rather than the
    // shared 300.
    EXPECT_EQ(fromScene->style().width, 100.0f) << "nothing of the shared style of that name";
    EXPECT_EQ(fromScene->style().stylename, "plate");
    ASSERT_NE(probe(*scene, "shared"), nullptr);
    EXPECT_EQ(probe(*scene, "shared")->style().color, 0x01020304u);
    ASSERT_NE(probe(*scene, "own"), nullptr);
    // An unknown style contributes nothing, so only the element's own name and x are flagged.
    EXPECT_EQ(probe(*scene, "own")->style().hasFlags, kName | kX);
    ASSERT_NE(probe(*scene, "replaced"), nullptr);
    // The second Styles section redefines plate for elements read after it, so the file is applied
    // in document order.
    EXPECT_EQ(probe(*scene, "replaced")->getX(), 9.0f);
}

void renameFirstProbe(UIStyle& style, const std::string& type, UIScene& scene) {
    // Names only the first probe: once a widget named hooked exists, later probes keep their own
    // styles, which relies on the scene registering each widget before the hook runs for the next
    // element.
    if (type == "probe" && scene.getElement("hooked") == nullptr) {
        style.name = "hooked";
        // The flag is set with the name, as it is for an element that gives a name attribute.
        style.hasFlags |= kName;
    }
}

TEST_F(UISceneTest, TheStyleHookMayChangeEachStyleBeforeItsWidgetIsMade) {
    writeDataFile("ui/test/test.xml", "<s><Elements><probe x=\"4\"/><probe/></Elements></s>");
    UIScene scene("ui/test/test.xml");
    // The hook is installed before activate, which builds the widgets and calls it for each
    // element.
    scene.setStyleHook(&renameFirstProbe);
    scene.activate();
    ASSERT_NE(scene.getElement("hooked"), nullptr);
    EXPECT_EQ(scene.getElement("hooked")->getX(), 4.0f);
}

// The factories are asked only for the types they list; an element of another type is skipped
// with what it holds, and logged with its line.
TEST_F(UISceneTest, AnElementOfNoWidgetTypeIsSkippedWithItsChildren) {
    // The skip is reported on stderr, which is captured here for the last check.
    testing::internal::CaptureStderr();
    const auto scene = activeScene(R"(<screen><Elements>
        <probe name="before"/>
        <refused name="gone"><probe name="child"/></refused>
        <Button name="not_a_button"/>
        <probe name="after"/>
    </Elements></screen>)");
    EXPECT_NE(scene->getElement("before"), nullptr);
    EXPECT_EQ(scene->getElement("gone"), nullptr);
    EXPECT_EQ(scene->getElement("child"), nullptr);
    // Button reaches the probe factory because the factory lists it.
    EXPECT_NE(probe(*scene, "not_a_button"), nullptr) << "tags are case-sensitive";
    EXPECT_NE(scene->getElement("after"), nullptr);
    // Three children: before, not_a_button and after; refused and its child are gone.
    EXPECT_EQ(scene->getUIRoot().getChildCount(), 3u);
    // The factory was asked only for listed types, never for refused nor for the child it held.
    EXPECT_EQ(asked_, (Log{"probe", "Button", "probe"}));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("Interface file ui/test/test.xml: <refused> on line 3 is no "
                                   "widget type; it is skipped with what it holds"));
}

// Without a custom factory the scene skips what the toolkit does not make, and the factory
// itself, asked for such a type, stops.
TEST_F(UISceneTest, AnUnknownTypeWithoutACustomFactoryIsSkippedByTheScene) {
    // Removes the custom factory, leaving only the toolkit's types.
    UIStyleArchive::instance().setCustomFactory(nullptr);
    const auto scene = activeScene("<s><Elements><slidr name=\"s\"/></Elements></s>");
    EXPECT_EQ(scene->getElement("s"), nullptr);
    EXPECT_EQ(scene->getUIRoot().getChildCount(), 0u);
    // The scene skipped slidr, but calling the factory directly with that type logs it and fails
    // an assertion; the pattern lets any text come between the two messages.
    EXPECT_DEATH(WidgetsFactory::create("slidr", UIStyle(), *scene),
                 "Unknown widget type <slidr> in ui/test/test.xml(.|\n)*"
                 "Assertion failed: false && \"invalid object type\\?\"");
}

TEST_F(UISceneTest, ABrokenInterfaceFileIsRefusedNamingTheFile) {
    UIScene missing("ui/test/missing.xml");
    // A failed activate throws a ResourceError naming the file; deactivate is still called on each
    // scene whose activation failed.
    EXPECT_THAT([&] { missing.activate(); },
                testing::ThrowsMessage<engine::ResourceError>(
                    testing::StrEq("Interface file ui/test/missing.xml is missing")));
    missing.deactivate();
    writeDataFile("ui/test/locked.xml", "<s/>");
    {
        // The file is unreadable for the life of locked, so the read inside this block fails.
        const vantrel::test::UnreadableFiles locked({dataFolder_ / "ui/test/locked.xml"});
        UIScene unread("ui/test/locked.xml");
        EXPECT_THAT([&] { unread.activate(); },
                    testing::ThrowsMessage<engine::ResourceError>(
                        testing::StrEq("Interface file ui/test/locked.xml cannot be read")));
        unread.deactivate();
    }
    // Each broken text is paired with the parser's reason, which the scene appends after its own
    // prefix.
    const std::pair<const char*, const char*> brokenFiles[] = {
        {"<screen><Elements></screen>", "Error reading end tag. (line 1, column 19)"},
        {"<!-- nothing but a comment -->", "no root element"},
    };
    for (const auto& [broken, reason] : brokenFiles) {
        writeDataFile("ui/test/test.xml", broken);
        UIScene scene("ui/test/test.xml");
        EXPECT_THAT([&] { scene.activate(); },
                    testing::ThrowsMessage<engine::ResourceError>(testing::StrEq(
                        std::string("Interface file ui/test/test.xml is malformed: ") + reason)))
            << broken;
        scene.deactivate();
    }
}

// The build recurses once a level of widgets: a file nested as deep as a document may be builds
// whole; one a level deeper is refused naming the file, by the build and by the loading page's
// reading of it alike.
TEST_F(UISceneTest, AFileNestedPastTheLimitIsRefusedNamingTheFile) {
    // Builds depth nested probes, each opening on its own line at x 1 relative to its parent, so
    // the innermost sits at world x equal to depth.
    const auto nestedProbes = [](int depth) {
        std::string xml = "<screen><Elements>";
        for (int i = 0; i < depth; ++i) {
            xml += "<probe name=\"p" + std::to_string(i) + "\" x=\"1\">\n";
        }
        for (int i = 0; i < depth; ++i) {
            xml += "</probe>";
        }
        return xml + "</Elements></screen>";
    };
    // The screen and its Elements hold the two outer levels.
    const int deepest = data::kMaxElementDepth - 2;
    // The deepest nesting that builds whole.
    const std::unique_ptr<UIScene> scene = activeScene(nestedProbes(deepest));
    const Probe* inner = probe(*scene, "p" + std::to_string(deepest - 1));
    ASSERT_NE(inner, nullptr);
    // Each level adds 1 to x, so the last of deepest probes sits at x deepest.
    EXPECT_EQ(inner->getWorldPosition().x, static_cast<float>(deepest));
    scene->deactivate();

    writeDataFile("ui/test/test.xml", nestedProbes(deepest + 1));
    const auto refusal = testing::ThrowsMessage<engine::ResourceError>(
        testing::StrEq("Interface file ui/test/test.xml is malformed: the text nests elements "
                       "deeper than 256 (line 255)"));
    UIScene tooDeep("ui/test/test.xml");
    ::testing::internal::CaptureStderr();
    EXPECT_THAT([&] { tooDeep.activate(); }, refusal);
    // The loading page's reader refuses the file with the same message.
    EXPECT_THAT([] { readInterfaceFile("ui/test/test.xml"); }, refusal);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                testing::HasSubstr("Malformed XML in ui/test/test.xml: the text nests elements "
                                   "deeper than 256"));
    tooDeep.deactivate();
}

// A widget the code asks for that the file lacks, or holds of another kind, is refused naming the
// file and the widget.
TEST_F(UISceneTest, AWidgetAskedForIsRequiredOfTheFile) {
    const std::unique_ptr<UIScene> scene =
        activeScene(R"(<s><Elements><probe name="probe"/></Elements></s>)");
    EXPECT_EQ(&scene->requireElement("probe"), scene->getElement("probe"));
    EXPECT_EQ(&scene->requireElementOf<UINode>("probe", {}), scene->getElement("probe"));
    // A missing name and a widget of the wrong class both throw; the second message names the tag
    // passed in, here image.
    EXPECT_THAT([&] { scene->requireElement("cog_04"); },
                testing::ThrowsMessage<engine::ResourceError>(testing::StrEq(
                    "Interface file ui/test/test.xml: there is no widget \"cog_04\"")));
    EXPECT_THAT(
        [&] { scene->requireElementOf<Image>("probe", "image"); },
        testing::ThrowsMessage<engine::ResourceError>(testing::StrEq(
            "Interface file ui/test/test.xml: the widget \"probe\" is not of type <image>")));
    scene->deactivate();
}

// A style list that cannot be used is refused with the reason, naming the copy the language
// folder holds, or the list when there is none.
TEST_F(UISceneTest, AMissingOrBrokenStyleListIsRefusedWithTheReason) {
    writeDataFile("ui/styles.xml", "<styles>\n<s stylename=\"open\"></t></styles>");
    EXPECT_THAT([] { UIStyleArchive::instance().reloadStyles(); },
                testing::ThrowsMessage<engine::ResourceError>(
                    testing::StrEq("Style list ui/styles.xml is malformed: Error reading end tag. "
                                   "(line 2, column 21)")));
    std::filesystem::remove(dataFolder_ / "ui/styles.xml");
    // With the list removed and the archive destroyed, the next instance() finds no list and
    // throws.
    UIStyleArchive::destroyInstance();
    const auto missing = testing::ThrowsMessage<engine::ResourceError>(
        testing::StrEq("Style list ui/styles.xml is missing"));
    EXPECT_THAT([] { UIStyleArchive::instance(); }, missing);
    EXPECT_THAT([] { UIStyleArchive::instance(); }, missing) << "no archive is kept without styles";

    writeDataFile("ui/styles.xml", "<styles/>");
    // With a language folder set, its copy of the list is read instead of the root one, which is
    // valid here, and each error below names the language copy.
    resources_->setLanguageFolder("fr");
    writeDataFile("fr/ui/styles.xml", "<styles><s stylename=\"open\">");
    EXPECT_THAT([] { UIStyleArchive::instance(); },
                testing::ThrowsMessage<engine::ResourceError>(testing::StrEq(
                    "Style list fr/ui/styles.xml is malformed: Error reading Element "
                    "value. (line 0, column 0)")));
    writeDataFile("fr/ui/styles.xml",
                  R"(<styles><s stylename="s" shadowColor="0 0 0 0"/></styles>)");
    EXPECT_THAT([] { UIStyleArchive::instance(); },
                testing::ThrowsMessage<engine::ResourceError>(testing::StrEq(
                    "Style list fr/ui/styles.xml: invalid colour \"0 0 0 0\" in attribute "
                    "\"shadowColor\" of <s> on line 1")));
    // An unreadable language copy is refused too, rather than falling back to the root list.
    const vantrel::test::UnreadableFiles locked({dataFolder_ / "fr/ui/styles.xml"});
    EXPECT_THAT([] { UIStyleArchive::instance(); },
                testing::ThrowsMessage<engine::ResourceError>(
                    testing::StrEq("Style list fr/ui/styles.xml cannot be read")));
}

// A colour that does not read is refused naming the file, where the element or a style gives it.
TEST_F(UISceneTest, AColourThatDoesNotReadIsRefusedNamingTheFile) {
    // The same three-part colour, given once on an element and once in a scene style.
    const char* const files[] = {
        R"(<s><Elements><probe name="a" color="255, 0, 0"/></Elements></s>)",
        R"(<s><Styles><c stylename="bad" color="255, 0, 0"/></Styles><Elements/></s>)",
    };
    for (const char* file : files) {
        writeDataFile("ui/test/test.xml", file);
        UIScene scene("ui/test/test.xml");
        EXPECT_THAT([&] { scene.activate(); },
                    testing::ThrowsMessage<engine::ResourceError>(testing::StartsWith(
                        "Interface file ui/test/test.xml: invalid colour \"255, 0, 0\"")))
            << file;
        scene.deactivate();
        // readInterfaceFile reports the same fault as the scene does.
        EXPECT_THAT([] { readInterfaceFile("ui/test/test.xml"); },
                    testing::ThrowsMessage<engine::ResourceError>(
                        testing::StartsWith("Interface file ui/test/test.xml: invalid colour")))
            << file;
    }

    writeDataFile("ui/styles.xml", R"(<styles><s stylename="kept" x="7"/></styles>)");
    // kept is loaded first, so the failed reload below has styles in force to preserve.
    UIStyleArchive::instance().reloadStyles();
    writeDataFile(
        "ui/styles.xml",
        R"(<styles><s stylename="new" x="1"/><s stylename="bad" shadowColor="0 0 0 0"/></styles>)");
    // The reload fails on the second style; the checks after it show that new, read before the
    // fault, was not applied.
    EXPECT_THAT([] { UIStyleArchive::instance().reloadStyles(); },
                testing::ThrowsMessage<engine::ResourceError>(testing::StrEq(
                    "Style list ui/styles.xml: invalid colour \"0 0 0 0\" in attribute "
                    "\"shadowColor\" of <s> on line 1")));
    EXPECT_NE(UIStyleArchive::instance().getSharedStyles().find("kept"), nullptr)
        << "the styles in force stay whole";
    EXPECT_EQ(UIStyleArchive::instance().getSharedStyles().find("new"), nullptr);
}

TEST_F(UISceneTest, TheRootCentresTheDesignAreaOnTheLogicalScreen) {
    writeDataFile("ui/test/test.xml", "<screen/>");
    struct Case {
        float width;
        float height;
        engine::Point root;
    };
    // The root sits at half the difference between the screen and design sizes: for 1280 x 720,
    // (1280 - 1024) / 2 = 128 and (720 - 768) / 2 = -24.
    const Case cases[] = {{1024.0f, 768.0f, {0.0f, 0.0f}},
                          {1280.0f, 720.0f, {128.0f, -24.0f}},
                          {1920.0f, 1080.0f, {448.0f, 156.0f}},
                          {2560.0f, 1440.0f, {768.0f, 336.0f}}};
    UIScene scene("ui/test/test.xml");
    for (const Case& c : cases) {
        platform::currentDisplayMode.width = c.width;
        platform::currentDisplayMode.height = c.height;
        // Activating reads the display mode then in force, so each case reactivates the same
        // scene.
        scene.activate();
        EXPECT_EQ(scene.getUIRoot().getPosition(), c.root) << c.width << " x " << c.height;
        scene.deactivate();
    }
}

TEST_F(UISceneTest, DeactivateDropsEverythingAndActivateBuildsAFreshTree) {
    const auto scene = activeScene("<s><Elements><probe name=\"a\" x=\"1\"/></Elements></s>");
    // An extra child of the scene root and a captured probe show that deactivate clears more than
    // the file's widgets.
    scene->getRoot().addChild(std::make_unique<engine::Node>());
    send(*scene, input::kPointerBegan, 5.0f, 5.0f);
    ASSERT_NE(scene->getCapturedWidget(), nullptr);

    scene->deactivate();
    EXPECT_FALSE(scene->isActive());
    EXPECT_EQ(scene->getElement("a"), nullptr);
    EXPECT_EQ(scene->getCapturedWidget(), nullptr);
    EXPECT_EQ(scene->getRoot().getChildCount(), 0u);
    // Deactivate detaches the UI root from the scene root; activate attaches it again.
    EXPECT_EQ(scene->getUIRoot().getParent(), nullptr);

    scene->activate();
    EXPECT_TRUE(scene->isActive());
    ASSERT_NE(scene->getElement("a"), nullptr);
    EXPECT_EQ(scene->getElement("a")->getX(), 1.0f);
    EXPECT_EQ(scene->getUIRoot().getChildCount(), 1u);
}

TEST_F(UISceneTest, APressCapturesTheWidgetThatTakesWhatFollowsWhereverThePointerGoes) {
    const auto scene = activeScene(R"(<screen><Elements>
        <probe name="A" x="0" y="0" width="100" height="100"/>
        <probe name="B" x="200" y="0" width="100" height="100"/>
    </Elements></screen>)");
    // The press inside A at (50, 50) captures it, so the move and the tap far outside still go to
    // A.
    send(*scene, input::kPointerBegan, 50.0f, 50.0f);
    send(*scene, input::kPointerMoved, 500.0f, 500.0f);
    send(*scene, input::kTap, 500.0f, 500.0f);
    // The release over B goes to A and leaves A captured.
    send(*scene, input::kPointerEnded, 250.0f, 50.0f);
    EXPECT_EQ(scene->getCapturedWidget(), scene->getElement("A")) << "a release keeps it";
    // A hover hit-tests afresh and captures nothing.
    send(*scene, input::kHover, 250.0f, 50.0f);
    send(*scene, input::kPointerEnded, 250.0f, 50.0f);
    // A double click captures like a press.
    send(*scene, input::kDoubleClick, 250.0f, 50.0f);
    send(*scene, input::kPointerMoved, 0.0f, 0.0f);
    // The logged numbers are event types: kPointerBegan 1, kPointerMoved 2, kTap 0, kPointerEnded
    // 3, kHover 12, kDoubleClick 9. The hover reaches B without changing the capture, so the next
    // release still goes to A.
    EXPECT_EQ(events_, (Log{"A 1", "A 2", "A 0", "A 3", "B 12", "A 3", "B 9", "B 2"}));

    events_.clear();
    // None of these types reaches a probe, even over B.
    for (const std::uint32_t type : {input::kRightButton, input::kKey, input::kWheel,
                                     input::kCompanionBegan, input::kTouchIndicator}) {
        send(*scene, type, 250.0f, 50.0f);
    }
    EXPECT_TRUE(events_.empty()) << "other types go nowhere";

    // A press on an empty spot captures nothing, so what follows goes nowhere.
    send(*scene, input::kPointerBegan, 150.0f, 50.0f);
    // x 150 lies in the gap between A's box, which ends before 100, and B's, which starts at 200.
    EXPECT_EQ(scene->getCapturedWidget(), nullptr);
    send(*scene, input::kTap, 50.0f, 50.0f);
    send(*scene, input::kPointerEnded, 50.0f, 50.0f);
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(scene->consumesEvent(nullptr, nullptr));
}

// Deletes the widget it is given to on its first event, as a screen that closes a popup from
// the popup's own button does.
class DeleteWidget final : public engine::ParameterizedInvocation<input::InputEvent*> {
  public:
    // Holds a raw pointer; the scene's tree owns the widget until invoke deletes it.
    explicit DeleteWidget(UINode& widget) : widget_(&widget) {}
    void invoke(input::InputEvent*) override {
        if (widget_ != nullptr) {
            widget_->removeFromParent();
            // The pointer is cleared before the delete runs, since the widget may hold the last
            // reference to this handler and destroy it; any later call finds null and does
            // nothing.
            delete std::exchange(widget_, nullptr);
        }
    }

  private:
    UINode* widget_;
};

TEST_F(UISceneTest, AWidgetThatDeletesItselfOnItsPressTakesNothingThatFollows) {
    const auto scene = activeScene(R"(<screen><Elements>
        <probe name="A" x="0" y="0" width="100" height="100"/>
    </Elements></screen>)");
    UINode* widget = scene->getElement("A");
    ASSERT_NE(widget, nullptr);
    // Only kPointerBegan gets the deleting handler; other types go to the probe's logging default
    // while the probe lives.
    widget->findHandler(input::kPointerBegan) = std::make_shared<DeleteWidget>(*widget);
    send(*scene, input::kPointerBegan, 50.0f, 50.0f);
    // The scene drops both the capture and the name of a widget deleted during its own press.
    EXPECT_EQ(scene->getCapturedWidget(), nullptr);
    EXPECT_EQ(scene->getElement("A"), nullptr);
    // Under the address sanitizer a call through the deleted widget stops the test.
    send(*scene, input::kPointerMoved, 60.0f, 50.0f);
    send(*scene, input::kTap, 60.0f, 50.0f);
    send(*scene, input::kPointerEnded, 60.0f, 50.0f);
    // Nothing is logged, since the deleted probe was the only one.
    EXPECT_TRUE(events_.empty());
}

TEST_F(UISceneTest, HitTestsAreInScreenUnitsThroughTheCentredRoot) {
    // With this display mode the root sits at (128, -24), so probe A's 10 x 10 box covers screen x
    // 128 to 138 and y -24 to -14.
    platform::currentDisplayMode.width = 1280.0f;
    platform::currentDisplayMode.height = 720.0f;
    const auto scene =
        activeScene(R"(<s><Elements><probe name="A" width="10" height="10"/></Elements></s>)");
    send(*scene, input::kPointerBegan, 5.0f, 5.0f);
    // (5, 5) lies inside A's box in design units but not on the screen.
    EXPECT_EQ(scene->getCapturedWidget(), nullptr);
    send(*scene, input::kPointerBegan, 133.0f, -20.0f);
    EXPECT_EQ(scene->getCapturedWidget(), scene->getElement("A"));
}

}  // namespace
}  // namespace vantrel::ui
