/*
 * Tests the factory that builds apparatus from a fixed type table. Every type must be built with
 * the table's kind, names, flags, sound and icon, and must run in a level. Unknown names must give
 * nothing, and a missing stock icon must be refused with its path. Copies of a type share one
 * cached prototype until the factory is cleared. Most tests use the level and factory of the
 * apparatus fixture.
 */
#include "elements/alembic_factory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "apparatus_test_fixture.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "elements/catalog/apparatus_types.h"
#include "elements/layer_frames_db.h"
#include "elements/physics_db.h"
#include "elements/timer.h"
#include "engine/resources/resource_error.h"
#include "support/scratch_file_system.h"

namespace quillmere::test {
namespace {

using AlembicFactoryTest = ApparatusTest;

// Behaviours that have an object kind of their own map to it; any other behaviour is a plain
// apparatus.
GameObjectKind kindOf(ApparatusBehaviour behaviour) {
    switch (behaviour) {
        case ApparatusBehaviour::blower:
            return GameObjectKind::blower;
        case ApparatusBehaviour::button:
            return GameObjectKind::button;
        case ApparatusBehaviour::fillButton:
            return GameObjectKind::fillButton;
        case ApparatusBehaviour::cubeGenerator:
            return GameObjectKind::cubeGenerator;
        case ApparatusBehaviour::gasGenerator:
            return GameObjectKind::gasGenerator;
        default:
            return GameObjectKind::apparatus;
    }
}

// Every type of the table is built from the game's data, works in a level and comes out of it
// cleanly.
TEST_F(AlembicFactoryTest, EveryTypeIsBuiltAndPlacedInALevel) {
    AlembicFactory& factory = level_->getAlembicFactory();
    float x = -12.0f;
    // Each type is placed 0.45 further along x than the last, at height 6, starting from −12.
    for (const ApparatusType& type : apparatus_types::all()) {
        SCOPED_TRACE(std::string(type.name));
        std::unique_ptr<Alembic> apparatus = factory.create(type.name);
        ASSERT_NE(apparatus, nullptr);
        EXPECT_EQ(apparatus->getKind(), kindOf(type.behaviour));
        EXPECT_EQ(apparatus->getStockType(), type.name);
        EXPECT_EQ(apparatus->getName(), type.file);
        EXPECT_EQ(apparatus->isRotatable(), type.rotatable);
        EXPECT_EQ(apparatus->isMovable(), type.placeable);
        // A type has a sound exactly when its table entry names one, and looping follows the table
        // too.
        EXPECT_EQ(apparatus->getSound() != nullptr, !type.sound.empty());
        if (apparatus->getSound() != nullptr) {
            EXPECT_EQ(apparatus->getSound()->getName(), type.sound);
            EXPECT_EQ(apparatus->getSound()->isLooping(), type.soundLoops);
        }
        EXPECT_EQ(AlembicFactory::isPlaceable(type.name), type.placeable);
        // Only placeable types have an icon; isPlaceable is static and needs no factory.
        EXPECT_EQ(factory.getIcon(type.name) != nullptr, type.placeable);
        apparatus->getSprite()->setPosition(x, 6.0f);
        x += 0.45f;
        level_->addObject(std::move(apparatus));
    }
    // 54 table types, each added to the level once.
    EXPECT_EQ(level_->getApparatus().size(), 54u);
    // "solid_filter" shares the filter's file and so its prototype.
    EXPECT_EQ(factory.getPrototypeCount(), 53u);
    // Runs 120 level steps with every type present.
    runSteps(120);
}

TEST_F(AlembicFactoryTest, UnknownNamesGiveNothing) {
    AlembicFactory& factory = level_->getAlembicFactory();
    // Lookup is exact: a different case ("Flask"), a trailing space, the empty name and the first
    // name all miss.
    for (const char* name : {"timer_big_horizontal_red", "", "Flask", "solid_filter "}) {
        EXPECT_EQ(factory.create(name), nullptr) << name;
        EXPECT_FALSE(AlembicFactory::isPlaceable(name)) << name;
        EXPECT_EQ(factory.getIcon(name), nullptr) << name;
        // Preloading an unknown name does nothing and caches nothing, as the count below shows.
        factory.preload(name);
    }
    EXPECT_EQ(factory.getPrototypeCount(), 0u);
    // The timer is known only under its table spelling, which differs from the first name tried
    // above.
    EXPECT_NE(factory.create("timer_big_hoizontal_red"), nullptr);
}

// A stock icon found nowhere would leave its type in the stock unseen and undraggable: it is
// refused naming the file, as an icon that does not decode is.
using AlembicIconTest = vantrel::test::ScratchFileSystemTest;

TEST_F(AlembicIconTest, AStockIconFoundNowhereIsRefusedNamingIt) {
    // Writing a file beneath the icon's path turns that path into a folder, so no icon file is
    // found there.
    writeDataFile("alembics/icons/flask_icon.png/a_folder_in_its_place", "");
    const auto resources = std::make_shared<vantrel::engine::ResourceManager>(dataFolder_.string());
    // The audio system is created for this factory and destroyed at the end of the test.
    AlembicFactory factory(*resources, vantrel::audio::AudioSystem::createInstance(resources));
    // The message names the path that was asked for, relative to the data folder.
    EXPECT_THAT([&] { factory.getIcon("flask"); },
                testing::ThrowsMessage<vantrel::engine::ResourceError>(
                    testing::StrEq("TextureManager::loadTexture(): cannot find file "
                                   "alembics/icons/flask_icon.png")));
    // A name that is no type returns null without a file lookup, so it does not throw.
    EXPECT_EQ(factory.getIcon("Flask"), nullptr) << "no type, no icon";
    vantrel::audio::AudioSystem::destroyInstance();
}

TEST_F(AlembicFactoryTest, CopiesShareOnePrototypeUntilCleared) {
    AlembicFactory& factory = level_->getAlembicFactory();
    // Two copies of one type are different objects with different sprites, built from one
    // prototype.
    const std::unique_ptr<Alembic> first = factory.create("flask");
    const std::unique_ptr<Alembic> second = factory.create("flask");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->getSprite(), second->getSprite());
    EXPECT_EQ(factory.getPrototypeCount(), 1u);
    // Preloading a type that is already cached adds no prototype.
    factory.preload("flask");
    EXPECT_EQ(factory.getPrototypeCount(), 1u);

    // A copy plays its own sound.
    const std::unique_ptr<Alembic> blender = factory.create("blender");
    const std::unique_ptr<Alembic> other = factory.create("blender");
    // Each copy gets its own sound object.
    EXPECT_NE(blender->getSound(), other->getSound());

    // The level's tables go with the prototypes when the level is left.
    factory.clear();
    physics_db::clear();
    layer_frames_db::clear();
    EXPECT_EQ(factory.getPrototypeCount(), 0u);
    EXPECT_NE(factory.create("flask"), nullptr);
    // After the clear, the next create rebuilds the prototype, so the count goes from 0 back to 1.
    EXPECT_EQ(factory.getPrototypeCount(), 1u);
}

TEST_F(AlembicFactoryTest, TheSolidFilterIsAFilterThatGoesBackToTheStockAsItself) {
    const std::unique_ptr<Alembic> solidFilter = level_->getAlembicFactory().create("solid_filter");
    ASSERT_NE(solidFilter, nullptr);
    // The solid filter is built from the filter's file, yet keeps its own stock type and its own
    // icon.
    EXPECT_EQ(solidFilter->getName(), "filter");
    EXPECT_EQ(solidFilter->getStockType(), "solid_filter");
    EXPECT_NE(level_->getAlembicFactory().getIcon("solid_filter"), nullptr);
}

TEST_F(AlembicFactoryTest, TimersTakeTheirColourInEveryState) {
    const std::pair<const char*, int> timers[] = {{"timer_big_hoizontal_red", 1},
                                                  {"timer_small_horizontal_yellow", 2},
                                                  {"timer_small_vertical_white", 7},
                                                  {"timer_big_vertical_green", 6}};
    // Every port of a timer must take that timer's colour: 1, 2, 7 and 6 here.
    for (const auto& [name, colour] : timers) {
        const std::unique_ptr<Alembic> made = level_->getAlembicFactory().create(name);
        // The factory returns a Timer behind the Alembic pointer; a failed cast stops the test for
        // that name.
        const auto* timer = dynamic_cast<const Timer*>(made.get());
        ASSERT_NE(timer, nullptr) << name;
        for (const ParticleColor port : timer->inputPolicy().portColours) {
            EXPECT_EQ(port, colour) << name;
        }
    }
}

}  // namespace
}  // namespace quillmere::test
