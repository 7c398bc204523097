#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "data_compiler/data_check.h"
#include "elements/alembic_factory.h"
#include "elements/catalog/device_folder.h"
#include "elements/layer_frames_db.h"
#include "elements/object_file.h"
#include "elements/physics_db.h"
#include "object_test_fixture.h"

namespace object_test {
namespace {

class ObjectRulesTest : public ObjectFilesTest {
  protected:
    // Why the game, in `language` (none: the data folder's root), refuses the object file it
    // finds for `path` when a level asks for it: an apparatus type's file through the apparatus
    // factory, any other through the object loader. Empty when it loads.
    std::string gameRefusal(const std::string& path, const std::string& type,
                            const std::string& language = {}) {
        manager_->setDeviceFolder(kDeviceFolder);
        manager_->setLanguageFolder(language);
        try {
            if (type.empty()) {
                loader_->createObstacle(quillmere::data::loaderName(path));
            } else {
                AlembicFactory(*manager_, vantrel::audio::AudioSystem::instance()).create(type);
            }
        } catch (const ObjectFileError& error) {
            return error.what();
        }
        return {};
    }

    // As when a level is left.
    void clearLevel() {
        loader_->clearPrototypes();
        physics_db::clear();
        layer_frames_db::clear();
    }
};

// Where the game looks for an object file: the device's folder within the language's, the
// language's, the device's, then the data folder's root.
const std::string device = kDeviceFolder;
const std::vector<std::vector<std::string>> placements = {
    {""},
    {"en"},
    {std::begin(quillmere::data::languageFolders), std::end(quillmere::data::languageFolders)},
    {device},
    {device + "/en"},
};

std::string placed(const std::string& folder, const std::string& path) {
    return folder.empty() ? path : folder + "/" + path;
}

// The language that finds a file in the folder first: none for the root and the device's own.
std::string languageOf(const std::string& folder) {
    if (folder == device) {
        return {};
    }
    return folder.rfind(device + "/", 0) == 0 ? folder.substr(device.size() + 1) : folder;
}

// Whatever the data check passes, the game loads: each file here breaks one rule of the class
// it is loaded as, of the one body that an obstacle's layers share, or of the tables that every
// level's layers go into, and both refuse it for the same reason, wherever the game finds it: at
// the data folder's root, in one language's folder, in every language's, in the device's folder
// and in one language's within it. The check names the file it judged; the game,
// in each language that finds the file, the name it asked for. Without that rule in the check, or
// where the check judges only the file at the root, the check passes it.
TEST_F(ObjectRulesTest, TheCheckRefusesWhatTheGameRefusesForTheSameReason) {
    constexpr auto sensor = static_cast<std::uint8_t>(ShapeRole::sensor);
    constexpr auto output = static_cast<std::uint8_t>(ShapeRole::output);
    constexpr auto attractor = static_cast<std::uint8_t>(ShapeRole::attractor);
    const auto layers = [](std::size_t count) {
        std::vector<ObjectLayer> made;
        for (std::size_t i = 0; i < count; ++i) {
            made.push_back(layer("l" + std::to_string(i)));
        }
        return made;
    };
    const auto times = [](std::size_t count, const ObjectShape& shape) {
        return std::vector<ObjectShape>(count, shape);
    };
    struct Case {
        std::string path;
        // The apparatus type that loads it; empty for an obstacle.
        std::string type;
        ObjectFile file;
        std::string reason;
    };
    // A layer whose shapes start away from the object's origin, shown there by frame 0.
    const auto startingAt = [](const ObjectFrame& start) {
        return object({layer("base", {box(-8, -8, 16, 16)}, 2),
                       framedLayer("aside", {start, ObjectFrame{}}, {box(-8, -8, 16, 16)})});
    };
    const std::string notAtOrigin =
        "layer 1: the layers of obstacles and targets share one body at the object's origin: a "
        "layer with shapes starts there, its frame 0 at (0, 0, 0)";
    const Case cases[] = {
        {"obstacles/door_02.albo", "", object({}), "a door needs 1 layer; the file has 0"},
        {"alembics/button.albo", "button", object({}),
         "an apparatus \"button\" needs 1 layer; the file has 0"},
        {"alembics/gas_generator.albo", "gas_generator", object({}),
         "an apparatus \"gas_generator\" needs 1 layer; the file has 0"},
        {"obstacles/rotating_obstacle_1.albo", "", object(layers(1)),
         "a rotating obstacle needs 4 layers; the file has 1"},
        {"alembics/coil.albo", "coil", object(layers(1)),
         "an apparatus \"coil\" needs 2 output points; the file has 0"},
        {"alembics/solid_splitter_three_exit.albo", "solid_splitter_three_exit", object(layers(1)),
         "an apparatus \"solid_splitter_three_exit\" needs 3 output points; the file has 0"},
        {"obstacles/aside.albo", "", startingAt({.x = 64, .y = 32}), notAtOrigin},
        {"obstacles/turned.albo", "", startingAt({.angle = 0.5f}), notAtOrigin},
        {"targets/hidden.albo", "", startingAt({.present = false}), notAtOrigin},
        // A box or polygon of the output flag is solid, and so is a shape of an unknown flag:
        // neither counts as an output point or an input.
        {"alembics/coil.albo", "coil",
         object({layer("c", {outputPoint(0, 0), box(-4, -4, 8, 8, output),
                             polygon({{0, 0}, {10, 0}, {10, 10}}, output)})}),
         "an apparatus \"coil\" needs 2 output points; the file has 1"},
        {"alembics/flask.albo", "flask",
         object({layer("f", {circle(0, 0, 8, 4), circle(0, 0, 8, attractor)})}),
         "an apparatus has no more attractors than inputs; the file has 1 and 0"},
        {"obstacles/rotating_obstacle_3.albo", "", object(layers(3)),
         "a rotating obstacle needs 4 layers; the file has 3"},
        {"alembics/timer_big_hoizontal_yellow.albo", "timer_big_hoizontal_yellow",
         object(layers(1)),
         "an apparatus \"timer_big_hoizontal_yellow\" needs 2 layers; the file has 1"},
        {"alembics/coil.albo", "coil", object({layer("c", {outputPoint(0, 0)})}),
         "an apparatus \"coil\" needs 2 output points; the file has 1"},
        {"alembics/solid_splitter_three_exit.albo", "solid_splitter_three_exit",
         object({layer("s", times(2, outputPoint(0, 0)))}),
         "an apparatus \"solid_splitter_three_exit\" needs 3 output points; the file has 2"},
        {"alembics/filter.albo", "solid_filter",
         object({layer("f", times(9, circle(0, 0, 8, sensor)))}),
         "an apparatus has at most 8 input sensors; the file has 9"},
        {"alembics/flask.albo", "flask",
         object({layer("f", {circle(0, 0, 8, sensor), circle(0, 0, 8, attractor),
                             circle(0, 0, 9, attractor)})}),
         "an apparatus has no more attractors than inputs; the file has 2 and 1"},
        {"alembics/pipes.albo", "pipes",
         object({layer("a", times(5, outputPoint(0, 0))), layer("b", times(4, outputPoint(0, 0)))}),
         "an apparatus has at most 8 output points; the file has 9"},
        {"obstacles/crowd.albo", "", object(layers(257)),
         "a level holds at most 256 layers; this file has 257"},
        // The third point lies one square pixel off the line through its neighbours, about
        // 2,000 pixels out: on whole pixels a turn, in single-precision metres none.
        {"obstacles/slanted.albo", "",
         object({layer("s", {polygon({{-1492, -1450}, {-370, -299}, {1371, 1487}, {-261, 218}})})}),
         "layer 0, shape 0: the polygon must be convex, without repeated or collinear points, and "
         "run clockwise on screen in the object file (counter-clockwise in its source), as the "
         "game reckons it in single-precision metres"},
    };
    for (const Case& c : cases) {
        for (const std::vector<std::string>& folders : placements) {
            SCOPED_TRACE(placed(folders.front(), c.path) + " in " + std::to_string(folders.size()) +
                         " folder(s)");
            for (const std::string& folder : folders) {
                writeObject(placed(folder, c.path), c.file);
            }
            const std::vector<std::string> problems =
                quillmere::data::checkDataFolder(dataFolder_, {});
            for (const std::string& folder : folders) {
                EXPECT_NE(std::find(problems.begin(), problems.end(),
                                    placed(folder, c.path) + ": " + c.reason),
                          problems.end())
                    << testing::PrintToString(problems);
                EXPECT_EQ(gameRefusal(c.path, c.type, languageOf(folder)),
                          c.path + ": " + c.reason);
                clearLevel();
            }
            for (const std::string& folder : folders) {
                std::filesystem::remove(dataFolder_ / placed(folder, c.path));
            }
        }
    }
}

// Only the layers that hold shapes go on the shared body: a picture may stand anywhere, and a
// layer with shapes may move away from the origin after frame 0 (a door slides so). Both the
// check and the game take these.
TEST_F(ObjectRulesTest, LayersWithoutShapesOrMovingLaterMayLeaveTheOrigin) {
    const ObjectFile file =
        object({framedLayer("picture", {{.x = 64, .y = 32, .angle = 0.5f}, {.present = false}}),
                framedLayer("slide", {{}, {.x = 0, .y = -48}}, {box(-8, -8, 16, 16)})});
    for (const char* path : {"obstacles/door_aside.albo", "targets/picture_aside.albo"}) {
        SCOPED_TRACE(path);
        writeObject(path, file);
        for (const std::string& problem : quillmere::data::checkDataFolder(dataFolder_, {})) {
            EXPECT_FALSE(problem.starts_with(path)) << problem;
        }
        EXPECT_EQ(gameRefusal(path, ""), "");
        clearLevel();
    }
}

}  // namespace
}  // namespace object_test
