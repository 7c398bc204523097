#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "data_compiler/data_check.h"
#include "elements/alembic_factory.h"
#include "elements/layer_frames_db.h"
#include "elements/object_file.h"
#include "elements/physics_db.h"
#include "object_test_fixture.h"

namespace object_test {
namespace {

class ObjectRulesTest : public ObjectFilesTest {
  protected:
    // Why the game refuses the object file at `path` when a level asks for it: an apparatus
    // type's file through the apparatus factory, any other through the object loader. Empty
    // when it loads.
    std::string gameRefusal(const std::string& path, const std::string& type) {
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
};

// Whatever the data check passes, the game loads: each file here breaks one rule of the class
// it is loaded as, or of the tables that every level's layers go into, and both refuse it for the
// same reason. Without that rule in the check, the check passes it.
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
    const Case cases[] = {
        {"obstacles/door_02.albo", "", object({}), "a door needs 1 layer; the file has 0"},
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
        SCOPED_TRACE(c.path);
        writeObject(c.path, c.file);
        const std::vector<std::string> problems = quillmere::data::checkDataFolder(dataFolder_, {});
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.path + ": " + c.reason),
                  problems.end())
            << testing::PrintToString(problems);
        EXPECT_EQ(gameRefusal(c.path, c.type), c.path + ": " + c.reason);
        std::filesystem::remove(dataFolder_ / c.path);
        // As when a level is left.
        loader_->clearPrototypes();
        physics_db::clear();
        layer_frames_db::clear();
    }
}

}  // namespace
}  // namespace object_test
