#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data_compiler/object_file.h"
#include "elements/object_loader.h"
#include "support/scratch_file_system.h"

namespace object_test {

using quillmere::data::ObjectFile;
using quillmere::data::ObjectFrame;
using quillmere::data::ObjectLayer;
using quillmere::data::ObjectShape;
using quillmere::data::ShapeKind;
using quillmere::data::ShapeRole;

// Shapes of an object file, in file units (pixels from the image centre, y down).
ObjectShape box(int left, int top, int width, int height, std::uint8_t role = 0);
ObjectShape circle(int x, int y, int radius, std::uint8_t role = 0);
ObjectShape outputPoint(int x, int y);
// Points in file order.
ObjectShape polygon(std::initializer_list<std::pair<int, int>> points, std::uint8_t role = 0);

// A 64 x 64 layer without an image, with the shapes, shown at the centre in every frame.
ObjectLayer layer(std::string name, std::vector<ObjectShape> shapes = {}, std::size_t frames = 1);
// A layer placed by its frames.
ObjectLayer framedLayer(std::string name, std::vector<ObjectFrame> frames,
                        std::vector<ObjectShape> shapes = {});
// An object file of these layers and no images.
ObjectFile object(std::vector<ObjectLayer> layers);

// A scratch data folder, a resource manager over it, a silent audio system for the doors'
// sounds and an object loader; the fixture and frame tables are emptied afterwards.
class ObjectFilesTest : public vantrel::test::ScratchFileSystemTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The file as the data tool writes it, under the data folder.
    void writeObject(const std::string& path, const ObjectFile& file) const;
    void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) const;

    std::unique_ptr<ObjectLoader> loader_;
};

}  // namespace object_test
