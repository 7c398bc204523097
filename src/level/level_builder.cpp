#include "level/level_builder.h"

#include <exception>
#include <map>
#include <optional>
#include <utility>

#include "actors/source.h"
#include "elements/alembic_factory.h"
#include "elements/catalog/apparatus_objects.h"
#include "elements/catalog/apparatus_types.h"
#include "elements/object_file.h"
#include "elements/object_loader.h"
#include "elements/object_source.h"
#include "elements/object_target.h"
#include "elements/units.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resource_manager.h"
#include "engine/scene_graph/node.h"
#include "platform/linux/file_io.h"

namespace {

using vantrel::engine::Point;

// Every target of a level wants 15 particles and tolerates 12 wrong ones, whatever the file
// says.
constexpr std::uint16_t targetWanted = 15;
constexpr std::uint16_t targetWrongAllowed = 12;

Point placeOf(const LevelObjectRecord& record) {
    return {static_cast<float>(record.x) / LevelScene::kLevelPixelsPerMetre,
            -static_cast<float>(record.y) / LevelScene::kLevelPixelsPerMetre};
}

// The node at the record's place and angle (y and angles turn over from the file's frame).
void place(GameObject& object, const LevelObjectRecord& record) {
    vantrel::engine::Node* node = object.getSprite();
    const Point at = placeOf(record);
    node->setPosition(at.x, at.y);
    node->setAngle(-record.angle * degreesPerRadian);
}

class Builder {
  public:
    Builder(std::string_view path,
            std::shared_ptr<const vantrel::engine::ResourceManager> resources,
            GameStateMachine& states)
        : path_(path), resources_(std::move(resources)), states_(states) {}

    LevelBuilder::Level build() {
        const LevelFileContents contents = readLevelFile(readFile(), path_);
        const float width = contents.width / LevelScene::kLevelPixelsPerMetre;
        const float height = contents.height / LevelScene::kLevelPixelsPerMetre;
        level_.scene = std::make_unique<LevelScene>(
            vantrel::math::Rect{-width / 2.0f, height / 2.0f, width, height}, resources_, states_);
        try {
            level_.scene->loadImages();
        } catch (const vantrel::engine::ResourceError& error) {
            fail(error.what());
        }
        // A refused object file, a missing one among them, or an image of the object that
        // cannot be loaded fails the level with the object's index and the reason naming the
        // file: "object 3: obstacles/wall_03.albo: ...".
        for (std::size_t i = 0; i < contents.objects.size(); ++i) {
            try {
                addObject(contents.objects[i]);
            } catch (const ObjectFileError& error) {
                failObject(i, error);
            } catch (const vantrel::engine::ResourceError& error) {
                failObject(i, error);
            }
        }
        for (std::size_t i = 0; i < contents.objects.size(); ++i) {
            loadRelease(i, contents.objects[i]);
        }
        for (const LevelLinkRecord& link : contents.links) {
            addLink(link);
        }
        return std::move(level_);
    }

  private:
    [[noreturn]] void fail(std::string reason) const {
        throw LevelFileError(path_, std::move(reason));
    }

    [[noreturn]] void failObject(std::size_t index, const std::exception& error) const {
        fail("object " + std::to_string(index) + ": " + error.what());
    }

    std::vector<std::uint8_t> readFile() const {
        const auto resource = resources_->getResource(path_);
        if (resource == nullptr) {
            fail("there is no such file");
        }
        const std::optional<std::string> bytes =
            vantrel::platform::readWholeFile(resource->getName());
        if (!bytes) {
            fail("the file cannot be read");
        }
        return {bytes->begin(), bytes->end()};
    }

    void addObject(const LevelObjectRecord& record) {
        switch (record.type) {
            case LevelObjectType::apparatus:
                addApparatus(record);
                break;
            case LevelObjectType::target:
                addTarget(record);
                break;
            case LevelObjectType::source:
                addSource(record);
                break;
            case LevelObjectType::obstacle:
                addObstacle(record);
                break;
        }
    }

    // A placeable type only goes into the stock; a fixed one is placed.
    void addApparatus(const LevelObjectRecord& record) {
        AlembicFactory& factory = level_.scene->getAlembicFactory();
        if (AlembicFactory::isPlaceable(record.fileName)) {
            factory.preload(record.fileName);
            level_.stock.push_back(record.fileName);
            return;
        }
        std::unique_ptr<Alembic> apparatus = factory.create(record.fileName);
        place(*apparatus, record);
        GameObject* added = level_.scene->addObject(std::move(apparatus));
        added->setParam(record.parameter);
        name(record, added);
    }

    // The object a generator releases enters the level's tables after the level's own objects,
    // as the data check counts it. Loaded before play (the generator copies the prototype kept
    // now), a file that finds no room refuses the level, "object 2's release:
    // obstacles/cube.albo: ...", instead of a generator that never releases anything.
    void loadRelease(std::size_t index, const LevelObjectRecord& record) {
        const ApparatusType* type = record.type == LevelObjectType::apparatus
                                        ? apparatus_types::find(record.fileName)
                                        : nullptr;
        if (type == nullptr || apparatus_objects::releasedObject(type->behaviour).empty()) {
            return;
        }
        try {
            level_.scene->getObjectLoader().createObstacle(
                apparatus_objects::releasedObject(type->behaviour));
        } catch (const ObjectFileError& error) {
            fail("object " + std::to_string(index) + "'s release: " + error.what());
        }
    }

    void addTarget(const LevelObjectRecord& record) {
        const std::unique_ptr<ObjectObstacle> prototype =
            level_.scene->getObjectLoader().createObstacle("targets/" + record.fileName);
        auto target =
            std::make_unique<ObjectTarget>(*prototype, record.state, record.colour, *resources_);
        place(*target, record);
        target->setStartCounts(targetWanted, targetWrongAllowed);
        name(record, level_.scene->addObject(std::move(target)));
    }

    void addSource(const LevelObjectRecord& record) {
        const Point at = placeOf(record);
        Source* source = level_.scene->addSource(record.state, record.colour, b2Vec2(at.x, at.y));
        source->openAsTap();
        const ObjectObstacle& tap = level_.scene->getObjectLoader().getSourcePrototype();
        GameObject* added = level_.scene->addObject(std::make_unique<ObjectSource>(tap, *source));
        added->getSprite()->setPosition(at.x, at.y);
        name(record, added);
    }

    void addObstacle(const LevelObjectRecord& record) {
        std::unique_ptr<ObjectObstacle> obstacle =
            level_.scene->getObjectLoader().createObstacle("obstacles/" + record.fileName);
        place(*obstacle, record);
        name(record, level_.scene->addObject(std::move(obstacle)));
    }

    // A later object of the same name takes the name over.
    void name(const LevelObjectRecord& record, GameObject* object) {
        if (!record.name.empty()) {
            named_[record.name] = object;
        }
    }

    // The first object works the second; a link naming an unknown object is skipped.
    void addLink(const LevelLinkRecord& link) {
        const auto from = named_.find(link.from);
        const auto to = named_.find(link.to);
        if (from == named_.end() || to == named_.end()) {
            return;
        }
        if (from->second->getTarget() != nullptr) {
            fail("\"" + link.from + "\" is linked twice; an object works one other " +
                 "(t == NULL || target == NULL)");
        }
        from->second->setTarget(to->second);
    }

    std::string path_;
    std::shared_ptr<const vantrel::engine::ResourceManager> resources_;
    GameStateMachine& states_;
    LevelBuilder::Level level_;
    std::map<std::string, GameObject*, std::less<>> named_;
};

}  // namespace

LevelBuilder::Level LevelBuilder::loadFromFile(
    std::string_view path, std::shared_ptr<const vantrel::engine::ResourceManager> resources,
    GameStateMachine& states) {
    return Builder(path, std::move(resources), states).build();
}
