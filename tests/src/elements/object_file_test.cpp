/*
 * Checks the object-file reader against bytes from the tool's writer,
 * quillmere::data::writeObjectFile, so every case starts from a file the tool would produce. The
 * refusal helpers run the reader and return the reason carried by ObjectFileError. On each refusal
 * they also check that the error names the path and that what() is the path, a colon and the
 * reason. Malformed files are either fixture objects built to break one rule, or writer output
 * with a single byte overwritten in the header, image, layer or frame records. Accepted files are
 * then checked for how shapes, flags, frames and names become fixtures, sensors, output points and
 * metres.
 */
#include "elements/object_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "math/strings.h"
#include "object_test_fixture.h"

namespace object_test {
namespace {

// Serialises with the tool's writer, so the reader is tested on exactly the layout the tool emits.
std::vector<std::uint8_t> bytesOf(const ObjectFile& file) {
    return quillmere::data::writeObjectFile(file);
}

ObjectFileContents read(const ObjectFile& file) {
    // The fixed path only shows up in refusal messages, which is what the refusal helpers compare
    // against.
    return ::readObjectFile(bytesOf(file), "obstacles/test.albo");
}

// The reason the reader gives for refusing the bytes, or "" when it takes them.
std::string refusal(const std::vector<std::uint8_t>& bytes) {
    // An empty result means the reader returned normally; any exception other than ObjectFileError
    // passes through and fails the test.
    try {
        ::readObjectFile(bytes, "obstacles/test.albo");
    } catch (const ObjectFileError& error) {
        // Every refusal must carry the path it was given, and what() must be that path, ": " and
        // the reason, since the loader reports what() whole.
        EXPECT_EQ(error.path(), "obstacles/test.albo");
        EXPECT_EQ(std::string(error.what()), "obstacles/test.albo: " + error.reason());
        return error.reason();
    }
    return "";
}

std::string refusal(const ObjectFile& file) {
    return refusal(bytesOf(file));
}

// The tool's bytes with one byte changed.
std::vector<std::uint8_t> patched(const ObjectFile& file, std::size_t offset, std::uint8_t value) {
    // at() throws on an offset past the end, so a stale offset fails the test instead of writing
    // outside the buffer.
    std::vector<std::uint8_t> bytes = bytesOf(file);
    bytes.at(offset) = value;
    return bytes;
}

// Offsets in the files the tool writes: a 24-byte header, the image count, then image records
// (id, length, bytes); an empty slot's record takes 10 bytes.
constexpr std::size_t firstImage = 26;
// With no images: the layer count, then the first layer record (index, name length, name...).
constexpr std::size_t firstLayer = 28;

// resize adds std::nullopt slots, each written as a 10-byte empty-image record, so record k starts
// at firstImage + 10 * k.
ObjectFile withImages(std::size_t count) {
    ObjectFile file = object({layer("a")});
    file.images.resize(count);
    return file;
}

TEST(ObjectFileTest, ToolMadeFilesBreakingOneRuleEachAreRefusedWithTheReason) {
    ObjectFile newerVersion = object({layer("a")});
    // Only the version changes, yet the refusal reports the whole magic value, because version and
    // letters are checked as one magic.
    newerVersion.version = 0x12;
    ObjectFile longName = object({layer(std::string(100, 'n'))});
    ObjectFile missingImage = object({layer("a")});
    missingImage.layers[0].image = 3;
    std::vector<ObjectShape> nineOutputs;
    for (int i = 0; i < 9; ++i) {
        nineOutputs.push_back(outputPoint(i, 0));
    }
    ObjectShape unknownKind = box(0, 0, 4, 4);
    // Casting 3 into ShapeKind gives a kind the reader has no case for, which it reports by its
    // number.
    unknownKind.kind = static_cast<ShapeKind>(3);
    ObjectFile flatLayer = object({layer("a", {box(0, 0, 4, 4)})});
    flatLayer.layers[0].width = 0;
    ObjectFile lowLayer = object({layer("a", {polygon({{0, 0}, {10, 0}, {10, 10}})})});
    lowLayer.layers[0].height = 0;
    ObjectFrame notANumber;
    notANumber.angle = std::numeric_limits<float>::quiet_NaN();
    ObjectFrame beyondDegrees;  // finite in radians, infinite in degrees
    // Worked: 1e37 times 57.29578 is about 5.7e38, above float's largest value of about 3.4e38, so
    // the angle becomes infinite in degrees and gets the same refusal as NaN.
    beyondDegrees.angle = 1e37f;
    // The plain one-layer file; offsets counted from its end land in the frame records:
    // whole.size() - 14 on the only layer's frames index, and whole.size() + 13 on the second
    // layer's in the two-layer file.
    const std::vector<std::uint8_t> whole = bytesOf(object({layer("a")}));

    struct Case {
        const char* rule;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    // Offsets traced: the image count is bytes 24 and 25, read signed with the high byte first, so
    // 0xFF at 24 turns 0 into -256. An image record has a two-byte id (low byte at +1), then a
    // four-byte length from +2 to +5, then its bytes; the empty marker's four bytes end at +9.
    // 0xFF at +2 turns length 4 into -16777212, and 0xFF at +5 turns it into 255. A plain layer
    // record is 12 bytes, so the second layer's index byte is firstLayer + 13.
    const Case cases[] = {
        {"version above 0x11", bytesOf(newerVersion),
         "the magic 0x414C4212 is not \"ALB\" followed by a version of 0x11 or less (valid)"},
        {"letters other than ALB", patched(object({layer("a")}), 2, 'C'),
         "the magic 0x414C4311 is not \"ALB\" followed by a version of 0x11 or less (valid)"},
        {"empty image marker", patched(withImages(1), firstImage + 9, 0xFF),
         "image 0 of 4 bytes is not the empty image 00 0C AF FE "
         "(*(uint32_t *)(buffer) == 0xfeaf0c00)"},
        {"image id outside the table", patched(withImages(1), firstImage + 1, 1),
         "image 1 is outside the image table of 1"},
        {"image id given twice", patched(withImages(2), firstImage + 10 + 1, 0),
         "image 0 is given twice"},
        {"negative image length", patched(withImages(1), firstImage + 2, 0xFF),
         "image 0 has a negative length (-16777212)"},
        {"image longer than the file", patched(withImages(1), firstImage + 5, 0xFF),
         "image 0 is 255 bytes long but the file has 37 left"},
        {"negative image count", patched(withImages(0), 24, 0xFF),
         "the image count is negative (-256)"},
        {"layer index outside the table", patched(object({layer("a")}), firstLayer + 1, 1),
         "layer 1 is outside the layer table of 1"},
        {"layer index given twice",
         patched(object({layer("a"), layer("b")}), firstLayer + 12 + 1, 0),
         "layer 0 is given twice"},
        {"name of 100 bytes", bytesOf(longName), "layer 0 has a name of 100 bytes; at most 99 fit"},
        {"image the table lacks", bytesOf(missingImage),
         "layer 0 shows image 3, which the image table does not have"},
        {"nine output points", bytesOf(object({layer("a", nineOutputs)})),
         "layer 0 has 9 output points; at most 8 fit"},
        {"polygon of 9 points",
         bytesOf(object({layer(
             "a",
             {polygon(
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}})})})),
         "layer 0, shape 0 is a polygon of 9 points; at most 8 fit (nvertices <= 8)"},
        {"polygon of 2 points", bytesOf(object({layer("a", {polygon({{0, 0}, {10, 0}})})})),
         "layer 0, shape 0 is a polygon of 2 points; it needs at least 3"},
        {"polygon with a dent",
         bytesOf(object({layer("a", {polygon({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}})})})),
         "layer 0, shape 0: the polygon must be convex, without repeated or collinear points, and "
         "run "
         "clockwise on screen in the object file (counter-clockwise in its source), as the game "
         "reckons it in single-precision metres"},
        {"polygon the wrong way round",
         bytesOf(object({layer("a", {polygon({{0, 0}, {10, 10}, {10, 0}})})})),
         "layer 0, shape 0: the polygon must be convex, without repeated or collinear points, and "
         "run "
         "clockwise on screen in the object file (counter-clockwise in its source), as the game "
         "reckons it in single-precision metres"},
        {"unknown shape kind", bytesOf(object({layer("a", {unknownKind})})),
         "layer 0, shape 0 is of unknown kind 3 "
         "(false && \"Unknown flag while loading layer shapes\")"},
        {"box on a layer of width 0", bytesOf(flatLayer),
         "layer 0, shape 0 cannot be measured on an image of 0 x 64 pixels"},
        {"polygon on a layer of height 0", bytesOf(lowLayer),
         "layer 0, shape 0 cannot be measured on an image of 64 x 0 pixels"},
        {"no frames", bytesOf(object({layer("a", {}, 0)})),
         "the frame count is 0; every layer needs at least one frame"},
        {"frames for a layer outside the table",
         patched(object({layer("a")}), whole.size() - 14, 1),
         "the frames of layer 1 are for a layer outside the layer table"},
        {"frames given twice", patched(object({layer("a"), layer("b")}), whole.size() + 13, 0),
         "the frames of layer 0 are given twice (tmp == NULL)"},
        {"angle that is no number", bytesOf(object({framedLayer("a", {notANumber})})),
         "the frames of layer 0, frame 0: the angle is not a finite number of degrees"},
        {"angle that overflows in degrees", bytesOf(object({framedLayer("a", {beyondDegrees})})),
         "the frames of layer 0, frame 0: the angle is not a finite number of degrees"},
        {"box of width 0", bytesOf(object({layer("a", {box(0, 0, 0, 4)})})),
         "layer 0, shape 0 is a box of 0 x 4 pixels, which has no area"},
        {"box of negative height", bytesOf(object({layer("a", {box(0, 0, 4, -4)})})),
         "layer 0, shape 0 is a box of 4 x -4 pixels, which has no area"},
        {"circle of radius 0", bytesOf(object({layer("a", {circle(0, 0, 0)})})),
         "layer 0, shape 0 is a circle of radius 0 pixels, which has no area"},
        {"file cut short", std::vector<std::uint8_t>(whole.begin(), whole.end() - 1),
         "the file ends early: 4 bytes wanted at byte 55 of 58"},
    };
    // Every case is independent; the rule is streamed into the failure message so it names which
    // one broke.
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.bytes), c.reason) << c.rule;
    }
}

TEST(ObjectFileTest, WhatTheRulesAllowIsRead) {
    // Eight output points and a 99-byte name are the largest the refused cases allow, so this
    // checks the accepting side of both limits.
    std::vector<ObjectShape> eightOutputs;
    for (int i = 0; i < 8; ++i) {
        eightOutputs.push_back(outputPoint(i, 0));
    }
    ObjectFile file = object({layer(std::string(99, 'n'), eightOutputs)});
    // Two empty image slots are accepted alongside.
    file.images.resize(2);
    EXPECT_EQ(refusal(file), "");
    // Without layers no frames are needed.
    EXPECT_EQ(refusal(object({})), "");
    // Circles are not measured on the image.
    ObjectFile pointLayer = object({layer("a", {circle(0, 0, 8)})});
    // The same width-0 layer that refuses boxes and polygons is accepted here, because only those
    // shapes are measured against the image size.
    pointLayer.layers[0].width = 0;
    EXPECT_EQ(refusal(pointLayer), "");
}

TEST(ObjectFileTest, EmptyImageMarkerLeavesItsSlotEmpty) {
    ObjectFile file = object({layer("a")});
    // Slot 0 is empty and slot 1 holds three bytes that are no real image; the reader hands image
    // bytes back as given, without decoding them.
    file.images = {std::nullopt, std::vector<std::uint8_t>{1, 2, 3}};
    // The images stay inside the file's bytes.
    const std::vector<std::uint8_t> bytes = bytesOf(file);
    const ObjectFileContents contents = ::readObjectFile(bytes, "obstacles/test.albo");
    ASSERT_EQ(contents.images.size(), 2u);
    EXPECT_FALSE(contents.images[0].has_value());
    ASSERT_TRUE(contents.images[1].has_value());
    EXPECT_EQ(std::vector<std::uint8_t>(contents.images[1]->begin(), contents.images[1]->end()),
              (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(contents.layers[0].image.has_value());
}

TEST(ObjectFileTest, ShapeFlagsMakeSolidsSensorsAttractorsAndOutputPoints) {
    const ObjectFileContents contents =
        read(object({layer("a", {circle(32, -64, 16, 2), box(0, 0, 8, 8, 2), circle(0, 0, 8, 1),
                                 circle(0, 0, 8, 3), box(0, 0, 8, 8, 7), circle(0, 0, 8, 0)})}));
    // Traced: the flag-2 circle at (32, -64) becomes the only output point, at (0.1, 0.2) metres
    // with y flipped. The other five stay fixtures in file order: the flag 1 and 3 circles become
    // sensors, with 3 also carrying attractorSensorMark. Both boxes stay solid polygons even
    // though their flags are 2 and 7.
    const ObjectFileLayer& a = contents.layers[0];
    ASSERT_EQ(a.outputs.size(), 1u);
    EXPECT_EQ(a.outputs[0], (vantrel::engine::Point{0.1f, 0.2f}));
    ASSERT_EQ(a.fixtures.size(), 5u);
    struct Expected {
        b2Shape::Type type;
        bool sensor;
        void* userData;
    };
    const Expected expected[] = {{b2Shape::e_polygon, false, nullptr},
                                 {b2Shape::e_circle, true, nullptr},
                                 {b2Shape::e_circle, true, attractorSensorMark},
                                 {b2Shape::e_polygon, false, nullptr},
                                 {b2Shape::e_circle, false, nullptr}};
    for (std::size_t i = 0; i < a.fixtures.size(); ++i) {
        const b2FixtureDef& fixture = a.fixtures[i].definition;
        // Each definition's shape pointer must be the shape owned by the same entry.
        EXPECT_EQ(fixture.shape, a.fixtures[i].shape.get());
        EXPECT_EQ(fixture.shape->GetType(), expected[i].type) << i;
        EXPECT_EQ(fixture.isSensor, expected[i].sensor) << i;
        EXPECT_EQ(fixture.userData, expected[i].userData) << i;
        // Friction, restitution, density and filter are the same fixed values whatever the shape
        // or flag.
        EXPECT_EQ(fixture.friction, 0.2f);
        EXPECT_EQ(fixture.restitution, 0.0f);
        EXPECT_EQ(fixture.density, 0.0f);
        EXPECT_EQ(fixture.filter.categoryBits, 1u);
        EXPECT_EQ(fixture.filter.maskBits, 0xFFFFFFFFu);
        EXPECT_EQ(fixture.filter.groupIndex, 0);
    }
}

TEST(ObjectFileTest, ShapesBecomeMetresWithYUp) {
    const ObjectFileContents contents = read(object({layer(
        "a", {polygon({{0, 0}, {10, 0}, {10, 10}}), box(-10, -20, 40, 20), circle(32, 64, 16)})}));
    const FixtureParameters& fixtures = contents.layers[0].fixtures;

    // Taken in reverse order of the file.
    const auto& triangle = static_cast<const b2PolygonShape&>(*fixtures[0].shape);
    ASSERT_EQ(triangle.m_vertexCount, 3);
    // Worked: the triangle (0,0), (10,0), (10,10) in pixels comes back reversed, with y negated
    // and each coordinate divided by 320: (10,-10), (10,0), (0,0) over 320.
    EXPECT_EQ(triangle.m_vertices[0], b2Vec2(10.0f / 320.0f, -10.0f / 320.0f));
    EXPECT_EQ(triangle.m_vertices[1], b2Vec2(10.0f / 320.0f, 0.0f));
    EXPECT_EQ(triangle.m_vertices[2], b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(triangle.m_radius, 0.01f);

    const auto& rectangle = static_cast<const b2PolygonShape&>(*fixtures[1].shape);
    ASSERT_EQ(rectangle.m_vertexCount, 4);
    // The box is given as left, top, width and height in pixels with y down. Its centre (10, -10)
    // flips to (10, 10) over 320, and the corners are checked only through the width and height
    // they span.
    EXPECT_EQ(rectangle.m_centroid, b2Vec2(10.0f / 320.0f, 10.0f / 320.0f));
    EXPECT_FLOAT_EQ(rectangle.m_vertices[2].x - rectangle.m_vertices[0].x, 40.0f / 320.0f);
    EXPECT_FLOAT_EQ(rectangle.m_vertices[2].y - rectangle.m_vertices[0].y, 20.0f / 320.0f);

    const auto& round = static_cast<const b2CircleShape&>(*fixtures[2].shape);
    // Worked: 16 pixels over 320 is 0.05 m, and the centre (32, 64) becomes (0.1, -0.2) with y
    // negated.
    EXPECT_EQ(round.m_radius, 0.05f);
    EXPECT_EQ(round.m_p, b2Vec2(0.1f, -0.2f));
}

TEST(ObjectFileTest, FramesBecomeMetresAndDegreesWithYUp) {
    ObjectFrame placed;
    placed.x = 32;
    placed.y = 64;
    placed.angle = 0.5f;
    ObjectFrame hidden;
    hidden.present = false;
    const ObjectFileContents contents = read(object({framedLayer("a", {placed, hidden})}));
    const LayerFrames& frames = contents.layers[0].frames;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[0].present);
    EXPECT_EQ(frames[0].x, 0.1f);
    EXPECT_EQ(frames[0].y, -0.2f);
    // Position is divided by 320 with y negated; the angle is negated and turned from radians into
    // degrees by 57.29578.
    EXPECT_EQ(frames[0].angle, -0.5f * 57.29578f);
    // A frame marked absent keeps its place, so frame indices still match the file.
    EXPECT_FALSE(frames[1].present);
}

TEST(ObjectFileTest, NamesWithXmlAnywhereAreAnimatedLayers) {
    const ObjectFileContents contents =
        read(object({layer("bubbles.xml"), layer("xmlish"), layer("wall"), layer("XML")}));
    // "xml" is matched case-sensitively anywhere in the name, so "xmlish" counts and "XML" does
    // not.
    EXPECT_TRUE(contents.layers[0].isAnimated());
    EXPECT_TRUE(contents.layers[1].isAnimated());
    EXPECT_FALSE(contents.layers[2].isAnimated());
    EXPECT_FALSE(contents.layers[3].isAnimated());
}

TEST(ObjectFileTest, LayerKeyIsTheNameHashOfPathNameAndIndex) {
    // The key hashes path, name and index joined by hyphens, and must equal the tool's layerKey so
    // both sides look up the same entries.
    EXPECT_EQ(layerKey("obstacles/source_01.albo", "body", 0),
              vantrel::math::hashName("obstacles/source_01.albo-body-0"));
    EXPECT_EQ(layerKey("obstacles/source_01.albo", "body", 0),
              quillmere::data::layerKey("obstacles/source_01.albo", "body", 0));
}

}  // namespace
}  // namespace object_test
