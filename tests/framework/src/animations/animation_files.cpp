/*
 * Writes one XML file of clips and two PNG images into the scratch data folder, opens a GL test
 * window and then starts the file system; TearDown undoes this in reverse. load hands the fixed
 * texture request and a scale to the process-wide FrameAnimationLibrary, with the resource the
 * manager gives for the path.
 */
#include "animation_files.h"

#include "framework/src/graphics/png_writer.h"

namespace vantrel::test {

namespace {

constexpr Rgba red{255, 0, 0, 255};
constexpr Rgba green{0, 255, 0, 255};
constexpr Rgba blue{0, 0, 255, 255};

std::string solidImage(int width, int height, const Rgba& colour) {
    return encodePng(rgbaImage(width, height, [&](int, int) { return colour; }));
}

// Columns 0 and 1 are red and columns 2 and 3 green, so X1 0 to 2 picks the red square and X1 2 to
// 4 the green one.
std::string stripImage() {
    return encodePng(rgbaImage(4, 2, [](int x, int) { return x < 2 ? red : green; }));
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
    ASSERT_TRUE(graphics::openTestWindow(window_));
    writeDataFile("animations/walk.xml", kWalk);
    writeDataFile("animations/strip.png", stripImage());
    writeDataFile("extra/blue.png", solidImage(2, 2, blue));
    // Started only after every file is written, so all three are in the data folder when it
    // starts.
    startFileSystem();
}

void AnimationFilesTest::TearDown() {
    // The library is one shared instance, so it is emptied here; otherwise clips loaded by one
    // test would still be there in the next.
    animation::FrameAnimationLibrary::instance().clear();
    window_.reset();
    ScratchFileSystemTest::TearDown();
}

std::shared_ptr<const animation::FrameAnimationFile> AnimationFilesTest::load(
    const std::string& name, float scale) {
    return animation::FrameAnimationLibrary::instance().load(
        kRequest, scale, manager_->getResource(name), *manager_);
}

}  // namespace vantrel::test
