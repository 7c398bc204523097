#include <gtest/gtest.h>

#include <stdexcept>

#include "data_compiler/object_source.h"
#include "tools/data_compiler/data_fixtures.h"

namespace quillmere::data {
namespace {

// Matching is by file name only. The thrown text reaches the refusal after the joined path, as in
// art/gone.svg: no such image.
std::vector<std::uint8_t> images(const std::filesystem::path& path) {
    if (path.filename() == "pic.svg") {
        return test::tinyPng();
    }
    if (path.filename() == "junk.svg") {
        return {1, 2, 3};
    }
    throw std::runtime_error("no such image");
}

std::string refusal(const std::string& body, const std::string& path = "alembics/o.albo") {
    const std::string text = "<object>\n" + body + "\n</object>\n";
    return test::refusal(
        [&] { compileObjectSource(SourceDocument("o.albo.xml", text), "art", path, images); });
}

std::string polygon(std::initializer_list<std::pair<int, int>> points) {
    std::string text = "<layer width=\"64\" height=\"64\">\n<polygon>";
    for (const auto& [x, y] : points) {
        text += "<point x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
    }
    return text + "</polygon>\n</layer>";
}

// One bad source per rule: the message names the file, the line of the element at fault and
// the reason.
TEST(ObjectSourceTest, RefusesEachBrokenRuleWithFileLineAndReason) {
    std::string nineOutputs = "<layer>\n";
    for (int i = 0; i < 9; ++i) {
        nineOutputs += "<output x=\"" + std::to_string(i) + "\" y=\"0\"/>\n";
    }
    nineOutputs += "</layer>";
    struct Case {
        std::string body;
        std::string message;
    };
    const Case cases[] = {
        {"<sprite/>", "o.albo.xml:2: unknown element <sprite> (image, layer)"},
        {"<layer>\n<ring/>\n</layer>", "o.albo.xml:3: unknown element <ring> in a layer"},
        {polygon({{0, 0}, {10, 0}}), "o.albo.xml:3: a polygon has 3 to 8 points, not 2"},
        {polygon({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}),
         "o.albo.xml:3: a polygon has 3 to 8 points, not 9"},
        {polygon({{0, 0}, {10, 0}, {10, 10}}),
         "o.albo.xml:3: the polygon must be convex, without repeated or collinear points, and run "
         "clockwise on screen in the object file (counter-clockwise in its source)"},
        {polygon({{0, 0}, {0, 10}, {5, 5}, {10, 10}, {10, 0}}),
         "o.albo.xml:3: the polygon must be convex"},
        {polygon({{0, 0}, {0, 10}, {0, 20}, {10, 0}}), "o.albo.xml:3: the polygon must be convex"},
        {nineOutputs, "o.albo.xml:11: a layer has at most 8 output points"},
        {"<layer name=\"" + std::string(100, 'n') + "\"/>",
         "o.albo.xml:2: a layer name is at most 99 bytes long"},
        {"<layer image=\"ghost\"/>", "o.albo.xml:2: no image is named \"ghost\""},
        {"<image name=\"e\" empty=\"1\"/>\n<layer image=\"e\"/>",
         "o.albo.xml:3: the layer shows an empty image slot"},
        {"<image name=\"p\" src=\"pic.svg\"/>\n<image name=\"p\" src=\"pic.svg\"/>\n<layer/>",
         "o.albo.xml:3: a second image named \"p\""},
        {"<image name=\"p\" src=\"../pic.svg\"/>\n<layer/>",
         "o.albo.xml:2: an image lies in the source's folder or below it"},
        {"<image name=\"p\" src=\"gone.svg\"/>\n<layer/>",
         "o.albo.xml:2: art/gone.svg: no such image"},
        {"<image name=\"p\" src=\"junk.svg\"/>\n<layer/>",
         "o.albo.xml:2: the image is not a PNG the game reads"},
        {"<layer>\n<box left=\"0\" top=\"0\" width=\"0\" height=\"5\"/>\n</layer>",
         "o.albo.xml:3: a box's width and height must be above 0"},
        {"<layer>\n<circle x=\"0\" y=\"0\" radius=\"0\"/>\n</layer>",
         "o.albo.xml:3: a circle's radius must be above 0"},
        {"<layer>\n<circle x=\"0\" y=\"0\" radius=\"4\" role=\"output\"/>\n</layer>",
         "o.albo.xml:3: a shape's role is solid, sensor or attractor"},
        {"<layer>\n<box left=\"0\" top=\"0\" width=\"40000\" height=\"5\"/>\n</layer>",
         "o.albo.xml:3: \"width\" is 40000, outside -32768..32767"},
        {"<layer>\n<frame/>\n<frame/>\n</layer>\n<layer>\n<frame/>\n</layer>",
         "o.albo.xml:6: every layer has the same number of frames"},
        {"<layer>\n<frame hidden=\"1\" x=\"3\"/>\n</layer>",
         "o.albo.xml:3: a hidden frame has no place"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.body).substr(0, c.message.size()), c.message) << c.body;
    }
    // A box's own size is checked first. Once it is valid, this layer has no image and no width or
    // height, so there is nothing to measure on.
    EXPECT_EQ(refusal("<layer>\n<box left=\"0\" top=\"0\" width=\"4\" height=\"5\"/>\n</layer>"),
              "o.albo.xml:3: boxes and polygons are measured on the layer's image: its width and "
              "height must be above 0");
    // Obstacles and targets: a layer with shapes starts at the object's origin.
    const std::string placedWall =
        "<layer width=\"8\" height=\"8\">\n<circle x=\"0\" y=\"0\" radius=\"4\"/>\n"
        "<frame x=\"3\" y=\"0\"/>\n</layer>";
    const std::string mustStartAtOrigin =
        "o.albo.xml:4: the layers of obstacles and targets share one body at the object's origin";
    // Only obstacles and targets keep this rule. Alembics accept the moved layer, and an obstacle
    // layer with an output point but no shape may move.
    for (const char* path : {"obstacles/o.albo", "targets/o.albo"}) {
        EXPECT_EQ(refusal(placedWall, path).substr(0, mustStartAtOrigin.size()), mustStartAtOrigin)
            << path;
    }
    EXPECT_EQ(refusal(placedWall, "alembics/o.albo"), "");
    EXPECT_EQ(refusal("<layer>\n<output x=\"1\" y=\"0\"/>\n<frame x=\"3\" y=\"0\"/>\n</layer>",
                      "obstacles/o.albo"),
              "");
    EXPECT_EQ(refusal("<layer/>", "obstacles/" + std::string(49, 'o') + ".albo"),
              "o.albo.xml:1: the path obstacles/" + std::string(49, 'o') +
                  ".albo is longer than 63 characters");
}

// Each limit is tried at its bound: 8 outputs, a 99-byte name, a 63-character path, a triangle in
// the accepted winding and an eight-point convex polygon.
TEST(ObjectSourceTest, AcceptsWhatTheRulesAllow) {
    std::string eightOutputs = "<layer name=\"" + std::string(99, 'n') + "\">\n";
    for (int i = 0; i < 8; ++i) {
        eightOutputs += "<output x=\"" + std::to_string(i) + "\" y=\"0\"/>\n";
    }
    eightOutputs += "</layer>";
    EXPECT_EQ(refusal(eightOutputs, "obstacles/" + std::string(48, 'o') + ".albo"), "");
    EXPECT_EQ(refusal(polygon({{10, 10}, {10, 0}, {0, 0}})), "");
    EXPECT_EQ(
        refusal(polygon({{0, 0}, {0, 10}, {3, 14}, {7, 14}, {10, 10}, {10, 0}, {7, -4}, {3, -4}})),
        "");
}

// Layer 0 takes its 2 by 1 size from the image, while layer 1 sets only a width, so its height
// stays 0. Neither declares frames, so each gets one present frame at 0. The inputs list the
// image's path joined to the art folder.
TEST(ObjectSourceTest, LayerSizeDefaultsToItsImageAndFramesToOneAtTheCentre) {
    const SourceDocument source("o.albo.xml",
                                "<object><image name=\"p\" src=\"pic.svg\"/>"
                                "<layer image=\"p\"/><layer width=\"5\"/></object>");
    const CompiledObject compiled = compileObjectSource(source, "art", "alembics/o.albo", images);
    ASSERT_EQ(compiled.object.layers.size(), 2u);
    EXPECT_EQ(compiled.object.layers[0].width, 2);
    EXPECT_EQ(compiled.object.layers[0].height, 1);
    EXPECT_EQ(compiled.object.layers[1].width, 5);
    EXPECT_EQ(compiled.object.layers[1].height, 0);
    for (const ObjectLayer& layer : compiled.object.layers) {
        ASSERT_EQ(layer.frames.size(), 1u);
        EXPECT_TRUE(layer.frames[0].present);
        EXPECT_EQ(layer.frames[0].x, 0);
    }
    EXPECT_EQ(compiled.inputs, std::vector<std::filesystem::path>{"art/pic.svg"});
}

}  // namespace
}  // namespace quillmere::data
