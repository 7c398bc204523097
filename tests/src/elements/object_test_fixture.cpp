/*
 * Builds the object files that the object tests write, and sets up their fixture. The free
 * functions assemble shapes, layers and whole files in file units, as described in
 * object_test_fixture.h. ObjectFilesTest::SetUp gives each test a scratch data folder, an audio
 * system and an ObjectLoader over the same resource manager. TearDown then empties the shared
 * physics, frame and animation tables and destroys the audio instance. writeObject stores a file
 * under the data folder as the data tool serialises it.
 */
#include "object_test_fixture.h"

#include "animations/frame_based_animation.h"
#include "audio/audio_system.h"
#include "elements/layer_frames_db.h"
#include "elements/physics_db.h"

namespace object_test {

// The four values are stored as 16-bit integers in the order left, top, width, height; an int
// outside that range does not survive the cast.
ObjectShape box(int left, int top, int width, int height, std::uint8_t role) {
    ObjectShape shape;
    shape.kind = ShapeKind::box;
    shape.role = role;
    shape.values = {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                    static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
    return shape;
}

ObjectShape circle(int x, int y, int radius, std::uint8_t role) {
    ObjectShape shape;
    shape.kind = ShapeKind::circle;
    shape.role = role;
    // A circle uses three of the four slots (x, y, radius); the fourth stays 0.
    shape.values = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                    static_cast<std::int16_t>(radius), 0};
    return shape;
}

ObjectShape outputPoint(int x, int y) {
    // An output point is a circle of radius 4 with the output role.
    return circle(x, y, 4, static_cast<std::uint8_t>(ShapeRole::output));
}

ObjectShape polygon(std::initializer_list<std::pair<int, int>> points, std::uint8_t role) {
    ObjectShape shape;
    shape.kind = ShapeKind::polygon;
    shape.role = role;
    // The points keep their given order, since the winding is one of the rules the checks enforce.
    for (const auto& [x, y] : points) {
        shape.points.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    }
    return shape;
}

ObjectLayer layer(std::string name, std::vector<ObjectShape> shapes, std::size_t frames) {
    // `frames` default frames, each shown at the origin.
    return framedLayer(std::move(name), std::vector<ObjectFrame>(frames), std::move(shapes));
}

ObjectLayer framedLayer(std::string name, std::vector<ObjectFrame> frames,
                        std::vector<ObjectShape> shapes) {
    ObjectLayer result;
    result.name = std::move(name);
    // Every layer is 64 by 64, whatever its shapes.
    result.width = 64;
    result.height = 64;
    result.shapes = std::move(shapes);
    result.frames = std::move(frames);
    return result;
}

ObjectFile object(std::vector<ObjectLayer> layers) {
    ObjectFile file;
    file.layers = std::move(layers);
    return file;
}

void ObjectFilesTest::SetUp() {
    ScratchFileSystemTest::SetUp();
    vantrel::engine::ResourceManager& resources = startFileSystem();
    // The audio system shares the manager that the fixture owns and outlives.
    const std::shared_ptr<const vantrel::engine::ResourceManager> shared(
        &resources, [](const vantrel::engine::ResourceManager*) {});
    vantrel::audio::AudioSystem& audio =
        vantrel::audio::AudioSystem::createInstance(shared, "no sound device for object tests");
    loader_ = std::make_unique<ObjectLoader>(resources, audio);
}

void ObjectFilesTest::TearDown() {
    // The loader is built over the audio instance and the tables, so it goes before they are
    // cleared and destroyed.
    loader_.reset();
    physics_db::clear();
    layer_frames_db::clear();
    // Clears animations that an earlier test left in the shared library, so that later tests start
    // empty.
    vantrel::animation::FrameAnimationLibrary::instance().clear();
    vantrel::audio::AudioSystem::destroyInstance();
    ScratchFileSystemTest::TearDown();
}

void ObjectFilesTest::writeObject(const std::string& path, const ObjectFile& file) const {
    writeBytes(path, quillmere::data::writeObjectFile(file));
}

void ObjectFilesTest::writeBytes(const std::string& path,
                                 const std::vector<std::uint8_t>& bytes) const {
    // The bytes are copied into a string of the same length.
    writeDataFile(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace object_test
