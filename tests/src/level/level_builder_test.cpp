#include "level/level_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/source.h"
#include "data_compiler/data_check.h"
#include "data_compiler/image_files.h"
#include "data_compiler/level_file.h"
#include "data_compiler/object_file.h"
#include "elements/accept_color_pipe.h"
#include "elements/catalog/apparatus_types.h"
#include "elements/catalog/device_folder.h"
#include "elements/catalog/level_layers.h"
#include "elements/layer_frames_db.h"
#include "elements/object_button.h"
#include "elements/object_door.h"
#include "elements/object_target.h"
#include "elements/object_windmill.h"
#include "elements/timer.h"
#include "engine/scene_graph/node.h"
#include "src/elements/apparatus_test_fixture.h"
#include "src/elements/object_test_fixture.h"

namespace quillmere::test {
namespace {

namespace data = quillmere::data;

data::LevelObject record(data::LevelObjectType type, std::string fileName, std::string name = {},
                         std::int32_t x = 0, std::int32_t y = 0) {
    data::LevelObject object;
    object.type = type;
    object.fileName = std::move(fileName);
    object.name = std::move(name);
    object.x = x;
    object.y = y;
    return object;
}

data::LevelObject particles(data::LevelObjectType type, std::string fileName, int state,
                            std::uint32_t colour, std::int32_t x = 0, std::int32_t y = 0) {
    data::LevelObject object = record(type, std::move(fileName), {}, x, y);
    object.state = static_cast<std::uint8_t>(state);
    object.colour = colour;
    return object;
}

// Tool-made level files in the user folder, built over the game's data.
class LevelBuilderTest : public LevelWithFontsTest {
  protected:
    void TearDown() override {
        level_.scene.reset();
        LevelWithFontsTest::TearDown();
    }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        writeUserFile("levels/" + name, std::string(bytes.begin(), bytes.end()));
    }
    void write(const std::string& name, const data::LevelFile& file) {
        write(name, data::writeLevelFile(file));
    }
    void writeObject(const std::string& path, const data::ObjectFile& file) {
        const std::vector<std::uint8_t> bytes = data::writeObjectFile(file);
        writeUserFile(path, std::string(bytes.begin(), bytes.end()));
    }
    // An object file of `count` plain layers.
    void writeLayers(const std::string& path, std::size_t count) {
        std::vector<data::ObjectLayer> layers;
        for (std::size_t i = 0; i < count; ++i) {
            layers.push_back(object_test::layer("l" + std::to_string(i)));
        }
        writeObject(path, object_test::object(layers));
    }
    // Copies an object file of the game's data into the user folder, where the data check finds
    // it too; its number of layers.
    std::size_t copyGameObject(const std::string& path) {
        const std::vector<std::uint8_t> bytes =
            data::readFileBytes(std::filesystem::path(QUILLMERE_DATA_DIR) / path);
        writeUserFile(path, std::string(bytes.begin(), bytes.end()));
        return data::readObjectFile(bytes).layers.size();
    }
    LevelBuilder::Level& load(const std::string& name) {
        level_ = LevelBuilder::loadFromFile("levels/" + name, resources_, states_);
        return level_;
    }
    // The reason a level is refused for; empty when it loads.
    std::string refusal(const std::string& name) {
        try {
            load(name);
        } catch (const LevelFileError& error) {
            EXPECT_EQ(error.path(), "levels/" + name);
            return error.reason();
        }
        return {};
    }

    static data::LevelFile level(std::vector<data::LevelObject> objects,
                                 std::vector<data::LevelLink> links = {}) {
        data::LevelFile file;
        file.width = 3200;
        file.height = 1600;
        file.objects = std::move(objects);
        file.links = std::move(links);
        return file;
    }

    template <class T>
    std::vector<T*> objectsOf() const {
        std::vector<T*> found;
        for (const auto& apparatus : level_.scene->getApparatus()) {
            if (auto* object = dynamic_cast<T*>(apparatus.get())) {
                found.push_back(object);
            }
        }
        return found;
    }

    LevelBuilder::Level level_;
};

TEST_F(LevelBuilderTest, AnEmptyLevelIsASceneOfItsSize) {
    std::vector<std::uint8_t> bytes = data::writeLevelFile(level({}));
    bytes.resize(bytes.size() - 4);  // no link section at all
    write("empty.level", bytes);
    LevelBuilder::Level& built = load("empty.level");
    ASSERT_NE(built.scene, nullptr);
    const vantrel::math::Rect& rect = built.scene->getLevelRect();
    EXPECT_EQ(rect.x, -10.0f);
    EXPECT_EQ(rect.y, 5.0f);
    EXPECT_EQ(rect.width, 20.0f);
    EXPECT_EQ(rect.height, 10.0f);
    EXPECT_TRUE(built.stock.empty());
    EXPECT_TRUE(built.scene->getApparatus().empty());
    EXPECT_TRUE(built.scene->getTargets().empty());
}

TEST_F(LevelBuilderTest, AMinimalLevelPlacesItsTargetAndTap) {
    data::LevelObject target =
        particles(data::LevelObjectType::target, "target_01", 0, 0x0000FF, 320, 480);
    target.angle = 1.5707964f;
    write("minimal.level",
          level({target, particles(data::LevelObjectType::source, "", 0, 0x0000FF, -320, -160)}));
    LevelBuilder::Level& built = load("minimal.level");
    ASSERT_EQ(built.scene->getTargets().size(), 1u);
    const ObjectTarget* placed = built.scene->getTargets().front();
    EXPECT_EQ(placed->getState(), state_liquid);
    EXPECT_EQ(placed->getColor(), 4);
    EXPECT_EQ(placed->getRemainingAtStart(), 15);
    EXPECT_EQ(placed->getWrongAllowanceAtStart(), 12);
    EXPECT_EQ(placed->getSprite()->getPosition().x, 2.0f);
    EXPECT_EQ(placed->getSprite()->getPosition().y, -3.0f);
    EXPECT_NEAR(placed->getSprite()->getAngle(), -90.0f, 1e-3f);
    const Source* source = built.scene->getSource(static_cast<ParticleColor>(4), state_liquid);
    EXPECT_TRUE(source->isEndless());
    EXPECT_EQ(source->getLastEmission(), Source::kTapFirstEmission);
    EXPECT_EQ(source->getWorldPosition().x, -2.0f);
    EXPECT_EQ(source->getWorldPosition().y, 1.0f);
}

TEST_F(LevelBuilderTest, TapsOfEveryStateShareTheirSources) {
    write("taps.level", level({particles(data::LevelObjectType::source, "", 0, 0xFF0000, -800, 0),
                               particles(data::LevelObjectType::source, "", 1, 0x00FF00, 0, 0),
                               particles(data::LevelObjectType::source, "", 2, 0xFFFFFF, 800, 0)}));
    LevelBuilder::Level& built = load("taps.level");
    EXPECT_TRUE(built.scene->getSource(color_red, state_liquid)->isEndless());
    EXPECT_TRUE(built.scene->getSource(static_cast<ParticleColor>(2), state_gas)->isEndless());
    EXPECT_TRUE(built.scene->getSource(color_white, state_solid)->isEndless());
    EXPECT_EQ(built.scene->getSourceSoundCount(), 2u) << "liquid and gas taps sound";
}

TEST_F(LevelBuilderTest, PlaceableApparatusGoToTheStockOnly) {
    write("stock.level", level({record(data::LevelObjectType::apparatus, "flask", "f", 100, 100),
                                record(data::LevelObjectType::apparatus, "flask"),
                                record(data::LevelObjectType::apparatus, "solid_filter"),
                                record(data::LevelObjectType::obstacle, "wall_01", "w")},
                               {{"f", "w"}}));
    LevelBuilder::Level& built = load("stock.level");
    EXPECT_EQ(built.stock, (std::vector<std::string>{"flask", "flask", "solid_filter"}));
    EXPECT_TRUE(built.scene->getApparatus().empty());
    EXPECT_EQ(built.scene->getAlembicFactory().getPrototypeCount(), 2u) << "loaded for the stock";
}

TEST_F(LevelBuilderTest, AMechanicsLevelIsLinkedAndItsParametersSet) {
    write("mechanics.level",
          level({record(data::LevelObjectType::apparatus, std::string("button|\x01\x00", 9), "b",
                        -1200, 600),
                 record(data::LevelObjectType::obstacle, "door_01", "door", -800, 600),
                 record(data::LevelObjectType::apparatus, "fill_button_01", "fill", 0, 600),
                 record(data::LevelObjectType::obstacle, "rotating_obstacle_01", "mill", 400, 400),
                 record(data::LevelObjectType::apparatus, "timer_small_vertical_red|\x05", "", 800,
                        0),
                 record(data::LevelObjectType::apparatus, "tappo|\x02", "", 1200, 0),
                 record(data::LevelObjectType::apparatus, "solid_generator", "", -1200, -400),
                 record(data::LevelObjectType::apparatus, "gas_generator", "", -600, -400),
                 record(data::LevelObjectType::apparatus, "bonus_white", "", 0, -400),
                 record(data::LevelObjectType::apparatus, "bonus_blue", "", 400, -400),
                 // A later object of a name takes it over; unknown names are skipped.
                 record(data::LevelObjectType::obstacle, "wall_01", "mill", 1400, 600),
                 // A target keeps the level running.
                 particles(data::LevelObjectType::target, "target_01", 2, 0xFFFFFF, 1400, -600)},
                {{"b", "door"}, {"fill", "mill"}, {"ghost", "door"}}));
    LevelBuilder::Level& built = load("mechanics.level");
    EXPECT_EQ(built.scene->getApparatus().size(), 8u);

    const std::vector<ObjectButton*> buttons = objectsOf<ObjectButton>();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_TRUE(buttons[0]->isParticleOperated());
    EXPECT_FALSE(buttons[0]->isLatching());
    ASSERT_NE(dynamic_cast<ObjectDoor*>(buttons[0]->getTarget()), nullptr);
    EXPECT_EQ(buttons[0]->getSprite()->getPosition().x, -7.5f);
    EXPECT_EQ(buttons[0]->getSprite()->getPosition().y, -3.75f);

    const std::vector<Alembic*> all = objectsOf<Alembic>();
    const auto fill = std::find_if(all.begin(), all.end(), [](Alembic* a) {
        return a->getKind() == GameObjectKind::fillButton;
    });
    ASSERT_NE(fill, all.end());
    ASSERT_NE((*fill)->getTarget(), nullptr);
    EXPECT_EQ(dynamic_cast<ObjectWindmill*>((*fill)->getTarget()), nullptr)
        << "the later \"mill\", a wall";

    const std::vector<Timer*> timers = objectsOf<Timer>();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0]->getColour(), 5);
    const std::vector<AcceptColorPipe*> plugs = objectsOf<AcceptColorPipe>();
    ASSERT_EQ(plugs.size(), 1u);
    EXPECT_EQ(plugs[0]->getColour(), 2);

    built.scene->activate();
    for (int i = 0; i < 30; ++i) {
        built.scene->update(LevelScene::kStep);
    }
}

TEST_F(LevelBuilderTest, BadFilesAreRefusedAndTheLevelDoesNotLoad) {
    data::LevelFile twoLinks = level({record(data::LevelObjectType::apparatus, "button", "b"),
                                      record(data::LevelObjectType::obstacle, "door_01", "d1"),
                                      record(data::LevelObjectType::obstacle, "door_01", "d2")},
                                     {{"b", "d1"}, {"b", "d2"}});
    write("two_links.level", twoLinks);
    write("no_target.level",
          level({particles(data::LevelObjectType::target, "no_such_target", 0, 0xFF0000)}));
    write("no_obstacle.level", level({record(data::LevelObjectType::obstacle, "no_such_wall")}));
    write("long_link.level", level({record(data::LevelObjectType::obstacle, "wall_01", "w")},
                                   {{std::string(40, 'w'), "w"}}));
    write("outside.level",
          level({record(data::LevelObjectType::obstacle, "../targets/target_01")}));
    // A balloon whose only shape lies far from its centre: its falling body would have no
    // inertia.
    data::ObjectFile balloon;
    balloon.layers.push_back(
        {.name = "balloon",
         .width = 64,
         .height = 64,
         .shapes = {{.kind = data::ShapeKind::circle, .values = {2000, 0, 1}, .points = {}}},
         .frames = {{}}});
    const std::vector<std::uint8_t> balloonBytes = data::writeObjectFile(balloon);
    writeUserFile("obstacles/far_balloon.albo",
                  std::string(balloonBytes.begin(), balloonBytes.end()));
    write("far_balloon.level", level({record(data::LevelObjectType::obstacle, "far_balloon")}));
    // Files that exist and are refused: a target of a box without area, and the taps' file once
    // an obstacle has filled the level's tables.
    writeObject("targets/flat.albo",
                object_test::object({object_test::layer("t", {object_test::box(0, 0, 8, 0)})}));
    write("flat_target.level",
          level({particles(data::LevelObjectType::target, "target_01", 0, 0xFF0000),
                 particles(data::LevelObjectType::target, "flat", 0, 0xFF0000)}));
    writeLayers("obstacles/full.albo", level_layers::capacity);
    write("full_tap.level", level({record(data::LevelObjectType::obstacle, "full"),
                                   particles(data::LevelObjectType::source, "", 0, 0xFF0000)}));
    const std::pair<const char*, const char*> cases[] = {
        {"missing.level", "there is no such file"},
        {"two_links.level", "\"b\" is linked twice"},
        {"long_link.level", "at most 31 fit"},
        {"outside.level", "is not a plain file name inside its folder"},
        // Every refused object in one form: its index, its file and the file's own reason (not
        // only a line in the log), a missing file's too.
        {"no_target.level", "object 0: targets/no_such_target.albo: there is no such file"},
        {"no_obstacle.level", "object 0: obstacles/no_such_wall.albo: there is no such file"},
        {"far_balloon.level",
         "object 0: obstacles/far_balloon.albo: as a falling body, its rotational inertia about "
         "the centre of mass comes out at -"},
        {"flat_target.level",
         "object 1: targets/flat.albo: layer 0, shape 0 is a box of 8 x 0 pixels, which has no "
         "area"},
        {"full_tap.level",
         "object 1: obstacles/source_01.albo: a level holds at most 256 layers; the files loaded "
         "before hold 256 and this file has "},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        const std::string refused = refusal(name);
        EXPECT_NE(refused.find(reason), std::string::npos) << refused;
        EXPECT_EQ(level_.scene, nullptr);
    }
}

// An image the level shows that exists but cannot be loaded refuses the level with the texture
// manager's reason, which names the file, and the object's index for an object's image: the
// background and a particle's mask, a target's mask, a fixed timer's marker and a stock icon.
// Each spoilt copy lies in a device folder of the test's own, which is looked in first.
TEST_F(LevelBuilderTest, AnImageOfTheLevelThatCannotBeLoadedRefusesIt) {
    write("images.level",
          level({particles(data::LevelObjectType::target, "target_01", 0, 0x0000FF),
                 record(data::LevelObjectType::apparatus, "timer_big_hoizontal_red|\x01", {}, 600),
                 record(data::LevelObjectType::apparatus, "flask")}));
    EXPECT_EQ(refusal("images.level"), "");
    level_.scene.reset();

    const std::vector<std::uint8_t> icon = data::readFileBytes(
        std::filesystem::path(QUILLMERE_DATA_DIR) / "alembics/icons/flask_icon.png");
    const std::string cutIcon(icon.begin(), icon.begin() + 100);
    const std::string unknown = "TextureManager::loadTexture(): unknown format for file ";
    const std::string badRaw = "TextureManager::loadTexture(): bad .raw, file: ";
    struct Case {
        const char* file;
        std::string contents;
        std::string before;  // the reason up to the file's native path
        std::string after;
    };
    const Case cases[] = {
        {"level_images/background_01.png", "not an image", unknown, ""},
        {"level_images/liquid_particle_body.raw", "", badRaw, ", width = 0, height = 0."},
        {"level_images/liquid_final_object.raw", "\x01", "object 0: " + badRaw,
         ", width = 0, height = 0."},
        {"level_images/obstacle_sprite.raw",
         std::string("\0\x02\0\x02"
                     "A",
                     5),
         "object 1: " + badRaw, ", width = 2, height = 2."},
        {"alembics/icons/flask_icon.png", cutIcon,
         "object 2: TextureManager::loadTexture(): error while loading png ", ""},
    };
    resources_->setDeviceFolder("spoilt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string spoilt = std::string("spoilt/") + c.file;
        writeUserFile(spoilt, c.contents);
        const std::string nativePath = resources_->getResource(c.file)->getNativePath();
        EXPECT_EQ(refusal("images.level"), c.before + nativePath + c.after);
        EXPECT_EQ(level_.scene, nullptr);
        std::filesystem::remove(userFolder_ / spoilt);
    }
}

// The layers a level places add up: two object files of 130 layers each fit the check's rule for
// one file, and the check adds them up as the game fills its tables, each file once. Both refuse
// the second for the same reason.
TEST_F(LevelBuilderTest, TheLayersOfALevelsFilesAddUpInTheCheckAsInTheGame) {
    for (const char* path : {"obstacles/half_a.albo", "obstacles/half_b.albo"}) {
        writeLayers(path, 130);
    }
    write("halves.level", level({record(data::LevelObjectType::obstacle, "half_a"),
                                 record(data::LevelObjectType::obstacle, "half_a"),
                                 record(data::LevelObjectType::obstacle, "half_b")}));
    const std::string reason =
        "obstacles/half_b.albo: a level holds at most 256 layers; the files loaded before hold "
        "130 and this file has 130";

    const std::vector<std::string> problems = data::checkDataFolder(userFolder_, {});
    EXPECT_NE(
        std::find(problems.begin(), problems.end(), "levels/halves.level: object 2: " + reason),
        problems.end())
        << testing::PrintToString(problems);
    const std::string refused = refusal("halves.level");
    EXPECT_NE(refused.find(reason), std::string::npos) << refused;
}

// An object of no layers shows and holds nothing, and a shape of an unknown flag, or a box or
// polygon of the output flag, is solid: the check passes such files as the game loads them, and a
// level that places them plays.
TEST_F(LevelBuilderTest, ObjectsOfNoLayersOrOfOddFlagsPassTheCheckAndPlay) {
    constexpr std::uint8_t output = 2;
    writeObject("obstacles/hollow.albo", object_test::object({}));
    writeObject("obstacles/odd_flags.albo",
                object_test::object({object_test::layer(
                    "o", {object_test::box(-8, -8, 16, 16, 4), object_test::circle(0, 0, 8, 7),
                          object_test::polygon({{0, 0}, {10, 0}, {10, 10}}, output)})}));
    write("odd.level", level({record(data::LevelObjectType::obstacle, "hollow", {}, -320, 0),
                              record(data::LevelObjectType::obstacle, "odd_flags", {}, 320, 0)}));

    for (const std::string& problem : data::checkDataFolder(userFolder_, {})) {
        EXPECT_FALSE(problem.starts_with("levels/odd.level") ||
                     problem.starts_with("obstacles/hollow") ||
                     problem.starts_with("obstacles/odd_flags"))
            << problem;
    }
    ASSERT_EQ(refusal("odd.level"), "");
    level_.scene->activate();
    for (int step = 0; step < 10; ++step) {
        level_.scene->update(LevelScene::kStep);
    }
    EXPECT_EQ(layer_frames_db::size(), 1u);
}

// A level may place the taps' object as an obstacle too: the game loads the file once, as the
// check counts it, and both take the level.
TEST_F(LevelBuilderTest, TheTapsFilePlacedAsAnObstacleTooIsLoadedOnce) {
    const std::size_t tapLayers = copyGameObject("obstacles/source_01.albo");
    write("tap_post.level",
          level({particles(data::LevelObjectType::source, "", 0, 0x0000FF, -320, 0),
                 record(data::LevelObjectType::obstacle, "source_01", "post", 320, 0)}));

    for (const std::string& problem : data::checkDataFolder(userFolder_, {})) {
        EXPECT_FALSE(problem.starts_with("levels/tap_post.level")) << problem;
    }
    EXPECT_EQ(refusal("tap_post.level"), "");
    ASSERT_NE(level_.scene, nullptr);
    EXPECT_EQ(layer_frames_db::size(), tapLayers);
    EXPECT_TRUE(level_.scene->getSource(static_cast<ParticleColor>(4), state_liquid)->isEndless());
}

// A generator's object enters the level's tables after the objects the level places, and the
// check adds its layers to the level's sum as the game does: both refuse a level whose own files
// leave too little room for the balloon or cube, the game before the level starts rather than
// with a generator that never releases anything.
TEST_F(LevelBuilderTest, AGeneratorsObjectWithoutRoomRefusesTheLevelInTheCheckAsInTheGame) {
    const std::pair<const char*, const char*> generators[] = {
        {"gas_generator", "obstacles/gas_balloon.albo"},
        {"solid_generator", "obstacles/cube.albo"},
    };
    for (const auto& [generator, released] : generators) {
        SCOPED_TRACE(generator);
        const std::size_t generatorLayers = copyGameObject(apparatus_types::objectFile(generator));
        const std::size_t releasedLayers = copyGameObject(released);
        const std::size_t fillerLayers =
            level_layers::capacity - generatorLayers - releasedLayers + 1;
        writeLayers("obstacles/filler.albo", fillerLayers);
        write("no_room.level", level({record(data::LevelObjectType::apparatus, generator),
                                      record(data::LevelObjectType::obstacle, "filler")}));
        const std::string reason =
            "object 0's release: " + std::string(released) +
            ": a level holds at most 256 layers; the files loaded before hold " +
            std::to_string(generatorLayers + fillerLayers) + " and this file has " +
            std::to_string(releasedLayers);

        const std::vector<std::string> problems = data::checkDataFolder(userFolder_, {});
        EXPECT_NE(std::find(problems.begin(), problems.end(), "levels/no_room.level: " + reason),
                  problems.end())
            << testing::PrintToString(problems);
        EXPECT_EQ(refusal("no_room.level"), reason);
        EXPECT_EQ(level_.scene, nullptr);
        level_.scene.reset();
    }
}

// The game looks for an object file in its language's folder, and in the device's folder, before
// the root: there a wall or a tap of 256 layers leaves no room for the level's other file. In every
// language that loads such a copy, the check adds up the copy's layers as the game does, names the
// file it counted and the languages where the level does not fit, and both refuse the level for the
// same reason; in a language without the copy both take the level.
TEST_F(LevelBuilderTest, ALanguagesOwnCopyOfAFileCountsInThatLanguage) {
    const std::size_t tapLayers = copyGameObject("obstacles/source_01.albo");
    writeLayers("obstacles/wall_x.albo", 1);
    write("lang.level", level({record(data::LevelObjectType::obstacle, "wall_x"),
                               particles(data::LevelObjectType::source, "", 0, 0x0000FF)}));
    const std::string wallFull =
        "object 1: obstacles/source_01.albo: a level holds at most 256 layers; the files loaded "
        "before hold 256 and this file has " +
        std::to_string(tapLayers);
    const std::string tapFull =
        "a level holds at most 256 layers; the files loaded before hold 1 and this file has 256";
    const std::vector<std::string> everyLanguage(std::begin(data::languageFolders),
                                                 std::end(data::languageFolders));
    std::vector<std::string> eachTap;
    for (const std::string& language : everyLanguage) {
        eachTap.push_back("in " + language + ": object 1: " + language +
                          "/obstacles/source_01.albo: " + tapFull);
    }
    const std::string device = kDeviceFolder;
    struct Case {
        std::string path;  // the copy of 256 layers
        std::vector<std::string> folders;
        // The check's lines for the level, in its order: one for each copy of the tap, one for
        // the copies of the wall, which meet the same fault.
        std::vector<std::string> lines;
        std::string reason;                  // the game's, in each language that finds a copy
        std::vector<std::string> languages;  // those; the others load the level
    };
    const Case cases[] = {
        {"obstacles/wall_x.albo", {"en"}, {"in en: " + wallFull}, wallFull, {"en"}},
        {"obstacles/source_01.albo",
         {"en"},
         {"in en: object 1: en/obstacles/source_01.albo: " + tapFull},
         "object 1: obstacles/source_01.albo: " + tapFull,
         {"en"}},
        {"obstacles/wall_x.albo", everyLanguage, {wallFull}, wallFull, everyLanguage},
        {"obstacles/source_01.albo", everyLanguage, eachTap,
         "object 1: obstacles/source_01.albo: " + tapFull, everyLanguage},
        // The device's folder, within a language's and on its own.
        {"obstacles/wall_x.albo", {device + "/en"}, {"in en: " + wallFull}, wallFull, {"en"}},
        {"obstacles/source_01.albo",
         {device},
         {"object 1: " + device + "/obstacles/source_01.albo: " + tapFull},
         "object 1: obstacles/source_01.albo: " + tapFull,
         everyLanguage},
    };
    resources_->setDeviceFolder(device);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " in " + c.folders.front() + ", " + std::to_string(c.folders.size()) +
                     " folder(s)");
        for (const std::string& folder : c.folders) {
            writeLayers(folder + "/" + c.path, level_layers::capacity);
        }
        std::vector<std::string> levelProblems;
        for (std::string& problem : data::checkDataFolder(userFolder_, {})) {
            if (problem.starts_with("levels/lang.level: ")) {
                levelProblems.push_back(problem.substr(std::string("levels/lang.level: ").size()));
            }
        }
        EXPECT_EQ(levelProblems, c.lines);
        for (const std::string& language : everyLanguage) {
            resources_->setLanguageFolder(language);
            const bool refused =
                std::find(c.languages.begin(), c.languages.end(), language) != c.languages.end();
            EXPECT_EQ(refusal("lang.level"), refused ? c.reason : "") << language;
            level_.scene.reset();
        }
        for (const std::string& folder : c.folders) {
            std::filesystem::remove(userFolder_ / folder / c.path);
        }
    }
}

}  // namespace
}  // namespace quillmere::test
