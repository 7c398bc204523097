/*
 * Checks the object file writer and reader against a fixed byte table built from one small source
 * object. compile turns source text into file bytes through compileObjectSource and
 * writeObjectFile, reading images through FakeImages by file name. The golden test pins those
 * bytes, the round-trip test goes from bytes to source text and back, and the reader test corrupts
 * or cuts the golden bytes at offsets counted from the same table. The layerKey test checks only
 * case folding and the index.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "data_compiler/byte_reader.h"
#include "data_compiler/object_file.h"
#include "data_compiler/object_source.h"
#include "tools/data_compiler/data_fixtures.h"

namespace quillmere::data {
namespace {

using test::Bytes;

// Covers an empty image slot, a real image, a box, an output point and a polygon, a frame with a
// place, a hidden frame, and a second layer with a size but no image, shapes or frames.
constexpr const char* tinyObject = R"(<object>
    <image name="slot" empty="1"/>
    <image name="pic" src="pic.png"/>
    <layer name="a" image="pic">
        <box left="-1" top="-2" width="3" height="4" role="sensor"/>
        <output x="5" y="-6"/>
        <polygon role="attractor">
            <point x="10" y="10"/> <point x="10" y="0"/> <point x="0" y="0"/>
        </polygon>
        <frame x="7" y="-8" angle="180"/>
        <frame hidden="1"/>
    </layer>
    <layer name="b.xml" width="9" height="10"/>
</object>
)";

// Images by name: "pic.png" is the tiny PNG, "image<n>.png" whatever the test put there.
struct FakeImages {
    // Tests add entries keyed by bare file name; the folder of the requested path plays no part in
    // the lookup.
    std::map<std::string, std::vector<std::uint8_t>> files = {{"pic.png", test::tinyPng()}};

    // A name missing from the map throws, which the compiler meets as an image that does not load.
    std::vector<std::uint8_t> operator()(const std::filesystem::path& path) const {
        const auto found = files.find(path.filename().string());
        if (found == files.end()) {
            throw std::runtime_error("no such image");
        }
        return found->second;
    }
};

// The source name, an empty image folder and the alembics/tiny.albo path are fixed. Only the
// compiled object is written; its list of inputs is dropped.
std::vector<std::uint8_t> compile(const std::string& text, const FakeImages& images = {}) {
    const SourceDocument source("tiny.albo.xml", text);
    return writeObjectFile(compileObjectSource(source, "", "alembics/tiny.albo", images).object);
}

// The object file's byte table, field by field.
TEST(ObjectFileTest, TinyObjectHasTheGoldenBytes) {
    // Groups follow the file's order: header, images, layers with their shapes, then each layer's
    // frames.
    Bytes expected;
    expected({0x41, 0x4C, 0x42, 0x11})({0, 0, 0, 0, 0, 0, 0, 0})  // "ALB", version, reserved
        ({0, 0})({0, 0})({0, 0, 0, 0, 0, 0, 0, 0})                // reserved words and block
        ({0, 2});                                                 // two images
    expected({0, 0})({0, 0, 0, 4})({0x00, 0x0C, 0xAF, 0xFE});     // image 0: an empty slot
    expected({0, 1})({0, 0, 0, 74});                              // image 1: the PNG
    expected.data.insert(expected.data.end(), test::tinyPng().begin(), test::tinyPng().end());
    expected({0, 2});                                                   // two layers
    expected({0, 0})({1})("a")({0, 2})({0, 1})({0, 1})({0, 3})          // index, name, size, image
        ({0, 1})({0xFF, 0xFF, 0xFF, 0xFE, 0, 3, 0, 4})                  // sensor box
        ({1, 2})({0, 5, 0xFF, 0xFA, 0, 0})                              // output point
        ({2, 3})({0, 3})({0, 0, 0, 0})({0, 10, 0, 0})({0, 10, 0, 10});  // attractor, reversed
    expected({0, 1})({5})("b.xml")({0, 9})({0, 10})({0xCA, 0xFE})({0, 0});  // no image, no shapes
    expected({0, 0})                                                        // no extra records
        ({0, 2});                                                           // two frames a layer
    expected({0, 0})({1})({0, 0, 0, 7})({0xFF, 0xFF, 0xFF, 0xF8})({0x40, 0x49, 0x0F, 0xDB})(
        {0});                                                    // layer 0: placed, hidden
    // Layer b declares no frames, yet it receives two present frames of zeros to match layer a's
    // count. Layer a's hidden frame above is a single byte with no place.
    expected({0, 1})({1})({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})  // layer 1: at the centre
        ({1})({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    EXPECT_EQ(compile(tinyObject), expected.data);
}

// The dumped source names image 1 by imageFileName(1), so that file is served from the image read
// back. The last check shows the dump is stable: dumping a recompiled dump gives the same text.
TEST(ObjectFileTest, SourceToBinaryToDumpRoundTrips) {
    const std::vector<std::uint8_t> bytes = compile(tinyObject);
    const ObjectFile object = readObjectFile(bytes);
    FakeImages dumpedImages;
    dumpedImages.files[imageFileName(1)] = *object.images[1];
    const std::string dumped = objectSourceText(object);
    EXPECT_EQ(compile(dumped, dumpedImages), bytes) << dumped;
    EXPECT_EQ(objectSourceText(readObjectFile(compile(dumped, dumpedImages))), dumped);
}

TEST(ObjectFileTest, LayerKeyHashesPathNameAndIndexWithoutCase) {
    EXPECT_EQ(layerKey("obstacles/Door.albo", "wing", 1),
              layerKey("obstacles/door.albo", "WING", 1));
    EXPECT_NE(layerKey("obstacles/door.albo", "wing", 1),
              layerKey("obstacles/door.albo", "wing", 2));
}

TEST(ObjectFileTest, ReaderRefusesWhatTheLoaderStopsOnOrCannotStore) {
    const std::vector<std::uint8_t> good = compile(tinyObject);
    // Offsets are counted on the golden table. There are 26 header bytes before image 0's record,
    // which takes 10 bytes; image 1's record takes 2 + 4 + 74; then come 2 bytes of layer count.
    // That makes layerZero 118, the first byte of layer 0's index.
    constexpr std::size_t images = 26;
    constexpr std::size_t layerZero = images + 10 + (2 + 4 + 74) + 2;
    // Past layer 0's 12 leading bytes, the 10-byte box, the 8-byte output point and the polygon's
    // 2 leading bytes, this is 150, the offset of the point count. The byte at polygonCount - 2 is
    // the one the case below calls the shape kind.
    constexpr std::size_t polygonCount = layerZero + 12 + 10 + 8 + 2;
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint8_t value;
    };
    // Each case changes one byte of a copy. For example, images + 1 turns image 0's index into 2
    // when there are only two slots, and images + 11 turns image 1's index into 0, repeating image
    // 0.
    const Case cases[] = {
        {"version 0x12", 3, 0x12},
        {"not ALB", 0, 'X'},
        {"empty image with other bytes", images + 2 + 4 + 3, 0xFF},
        {"image slot outside the table", images + 1, 2},
        {"image slot given twice", images + 10 + 1, 0},
        {"layer slot outside the table", layerZero + 1, 5},
        {"polygon of 9 points", polygonCount + 1, 9},
        {"unknown shape kind", polygonCount - 2, 3},
    };
    ASSERT_EQ(readObjectFile(good).layers.size(), 2u);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        bytes[c.offset] = c.value;
        EXPECT_THROW(readObjectFile(bytes), FormatError) << c.name;
    }
    // The cuts fall inside the magic, just before layer 0's record, and one byte short of the end.
    // Each must throw rather than read as a shorter file.
    for (std::size_t size : {std::size_t{3}, layerZero, good.size() - 1}) {
        EXPECT_THROW(readObjectFile(std::vector<std::uint8_t>(good.begin(), good.begin() + size)),
                     FormatError)
            << "cut at " << size;
    }
}

}  // namespace
}  // namespace quillmere::data
