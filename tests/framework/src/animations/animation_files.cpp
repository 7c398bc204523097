#include "animation_files.h"

#include "framework/src/graphics/png_writer.h"

namespace vantrel::test {

namespace {

std::string solidImage(int width, int height, png_byte red, png_byte green, png_byte blue) {
    PngImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        std::vector<png_byte> row;
        for (int x = 0; x < width; ++x) {
            row.insert(row.end(), {red, green, blue, 255});
        }
        image.rows.push_back(row);
    }
    return encodePng(image);
}

std::string stripImage() {
    PngImage image;
    image.width = 4;
    image.height = 2;
    for (int y = 0; y < 2; ++y) {
        image.rows.push_back({255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255});
    }
    return encodePng(image);
}

const char* const kWalk = R"(<animations>
  <clip name="walk" texture="strip.png">
    <frame time="0.1" X1="0" X2="2" Y1="0" Y2="2" centerx="1" centery="1"/>
    <frame time="0.1" X1="2" X2="4" Y1="0" Y2="2" centerx="3" centery="1.5"/>
    <frame time="0.1" X1="2" X2="0" Y1="2" Y2="0" centerx="0.5" centery="0.5"/>
  </clip>
  <clip name="Walk" texture="missing.png">
    <frame time="0.5" X1="0" X2="2" Y1="0" Y2="2" centerx="1" centery="1"/>
  </clip>
  <clip name="wide" texture="strip.png">
    <frame time="1" X1="0" X2="4" Y1="0" Y2="2" centerx="2" centery="1"/>
  </clip>
  <clip name="tinted" texture="strip.png">
    <frame time="0.2" texture="extra/blue.png" X1="0" X2="2" Y1="0" Y2="2" centerx="1"
           centery="1"/>
  </clip>
</animations>)";

}  // namespace

void AnimationFilesTest::SetUp() {
    ScratchFileSystemTest::SetUp();
    window_.emplace();
    ASSERT_TRUE(window_->isOpen()) << "no OpenGL window: run the tests under xvfb-run";
    writeDataFile("animations/walk.xml", kWalk);
    writeDataFile("animations/strip.png", stripImage());
    writeDataFile("extra/blue.png", solidImage(2, 2, 0, 0, 255));
    startFileSystem();
}

void AnimationFilesTest::TearDown() {
    animation::FrameAnimationLibrary::instance().clear();
    window_.reset();
    ScratchFileSystemTest::TearDown();
}

animation::FrameAnimationFile& AnimationFilesTest::load(const std::string& name) {
    return animation::FrameAnimationLibrary::instance().load(
        kRequest, kScale, manager_->getResource(name), *manager_);
}

}  // namespace vantrel::test
