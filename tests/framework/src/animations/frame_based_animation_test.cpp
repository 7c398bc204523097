#include "animations/frame_based_animation.h"

#include <gtest/gtest.h>

#include <limits>

#include "animation_files.h"
#include "graphics/texture.h"
#include "math/rect.h"

namespace vantrel::animation {
namespace {

class FrameAnimationLibraryTest : public test::AnimationFilesTest {};

void expectFrame(const AnimationFrame& frame, const math::Rect& source, float width, float height,
                 float anchorX, float anchorY) {
    EXPECT_EQ(frame.sourceX, source.x);
    EXPECT_EQ(frame.sourceY, source.y);
    EXPECT_EQ(frame.sourceWidth, source.width);
    EXPECT_EQ(frame.sourceHeight, source.height);
    EXPECT_EQ(frame.width, width);
    EXPECT_EQ(frame.height, height);
    EXPECT_EQ(frame.anchorX, anchorX);
    EXPECT_EQ(frame.anchorY, anchorY);
}

TEST_F(FrameAnimationLibraryTest, LoadsClipsWithTheirFramesMeasuredUpwards) {
    const FrameAnimationFile& file = load();
    EXPECT_EQ(file.referenceCount, 1);
    EXPECT_EQ(file.name, "animations/walk.xml");
    ASSERT_EQ(file.clips.size(), 4u);

    const FrameAnimationClip* walk = FrameAnimationLibrary::instance().findClip("walk");
    ASSERT_EQ(walk, &file.clips[0]);
    EXPECT_EQ(walk->texturePath, "animations/strip.png");
    ASSERT_NE(walk->texture, nullptr);
    EXPECT_EQ(walk->texture->imageWidth, 4.0f);
    EXPECT_DOUBLE_EQ(walk->totalTime, 0.3);
    ASSERT_EQ(walk->frames.size(), 3u);
    EXPECT_EQ(walk->frames[0].time, 0.1);
    expectFrame(walk->frames[0], {0.0f, 2.0f, 2.0f, -2.0f}, 16.0f, 16.0f, 8.0f, 8.0f);
    expectFrame(walk->frames[1], {2.0f, 2.0f, 2.0f, -2.0f}, 16.0f, 16.0f, 8.0f, 4.0f);
    // Corners given the other way round: negative source width, anchor from X2 and Y2.
    expectFrame(walk->frames[2], {2.0f, 0.0f, -2.0f, 2.0f}, 16.0f, 16.0f, 4.0f, 4.0f);
    EXPECT_FALSE(walk->frames[0].hasOwnTexture);

    const FrameAnimationClip* tinted = FrameAnimationLibrary::instance().findClip("tinted");
    ASSERT_NE(tinted, nullptr);
    EXPECT_TRUE(tinted->frames[0].hasOwnTexture);
    EXPECT_NE(tinted->frames[0].ownTexture, nullptr);
}

TEST_F(FrameAnimationLibraryTest, ClipNamesAreCaseSensitiveAndAMissingTextureIsSurvived) {
    load();
    const FrameAnimationClip* lower = FrameAnimationLibrary::instance().findClip("walk");
    const FrameAnimationClip* upper = FrameAnimationLibrary::instance().findClip("Walk");
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(upper->texture, nullptr);
    EXPECT_EQ(FrameAnimationLibrary::instance().findClip("WALK"), nullptr);

    FrameBasedAnimation player;
    player.play("Walk");
    player.drawFrame(0.0f, 0.0f, 0xFFFFFFFFu, math::Matrix2x3{});
    EXPECT_EQ(player.clip, upper);
}

// Each of these files exists but is no image the texture manager loads: like a missing file, it
// is logged and its clip goes on without a texture.
TEST_F(FrameAnimationLibraryTest, ATextureThatIsNoLoadableImageIsLoggedAndSurvived) {
    const std::pair<const char*, std::string> textures[] = {
        {"strip.gif", "GIF89a"},
        {"text.png", "not a png at all"},
        {"cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)},
        {"short.raw", std::string("\0\x0a\0\x0a\xff", 5)},
    };
    for (const auto& [name, contents] : textures) {
        writeDataFile(std::string("animations/") + name, contents);
        const std::string file = std::string("animations/bad_") + name + ".xml";
        writeDataFile(file, std::string(R"(<a><clip name="bad" texture=")") + name +
                                R"("><frame time="1" X1="0" X2="1" Y1="0" Y2="1"/></clip></a>)");
        ::testing::internal::CaptureStderr();
        FrameAnimationFile& loaded = load(file);
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(loaded.clips.size(), 1u) << name;
        EXPECT_EQ(loaded.clips[0].texture, nullptr) << name;
        EXPECT_EQ(loaded.clips[0].frames.size(), 1u) << name;
        EXPECT_NE(log.find(std::string("[ERROR - ")), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("Cannot load animations/") + name), std::string::npos)
            << log;
        FrameAnimationLibrary::instance().release(loaded);
    }
}

TEST_F(FrameAnimationLibraryTest, LoadsAreCountedAndTheLastReleaseTakesTheClipsAway) {
    FrameAnimationFile& first = load();
    FrameAnimationFile& second = load();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.referenceCount, 2);

    FrameAnimationLibrary::instance().release(first);
    EXPECT_NE(FrameAnimationLibrary::instance().findClip("walk"), nullptr);
    FrameAnimationLibrary::instance().release(first);
    EXPECT_EQ(FrameAnimationLibrary::instance().findClip("walk"), nullptr);
    EXPECT_EQ(FrameAnimationLibrary::instance().findClip("tinted"), nullptr);
}

TEST_F(FrameAnimationLibraryTest, ReleasingAFileKeepsANameThatAnotherFilesClipHolds) {
    writeDataFile("animations/again.xml", R"(<a><clip name="walk" texture="strip.png">
        <frame time="1" X1="0" X2="1" Y1="0" Y2="1" centerx="0" centery="0"/></clip></a>)");
    FrameAnimationFile& original = load();
    FrameAnimationFile& again = load("animations/again.xml");
    const FrameAnimationClip* walk = FrameAnimationLibrary::instance().findClip("walk");
    EXPECT_EQ(walk, &original.clips[0]);

    FrameAnimationLibrary::instance().release(again);
    EXPECT_EQ(FrameAnimationLibrary::instance().findClip("walk"), walk);
}

TEST_F(FrameAnimationLibraryTest, AFileThatDoesNotParseHasNoClips) {
    writeDataFile("animations/broken.xml", "<a><clip name=\"x\"");
    EXPECT_TRUE(load("animations/broken.xml").clips.empty());
}

TEST_F(FrameAnimationLibraryTest, NumbersBeyondTheFloatRangeAreHeldAtIt) {
    writeDataFile("animations/huge.xml", R"(<a><clip name="huge" texture="strip.png">
        <frame time="1" X1="0" X2="1e300" Y1="0" Y2="-1e300" centerx="0" centery="0"/></clip></a>)");
    const AnimationFrame& frame = load("animations/huge.xml").clips.at(0).frames.at(0);
    EXPECT_EQ(frame.sourceWidth, std::numeric_limits<float>::max());
    EXPECT_EQ(frame.width, std::numeric_limits<float>::max());
    EXPECT_EQ(frame.anchorY, std::numeric_limits<float>::max());
}

TEST_F(FrameAnimationLibraryTest, ClearStopsEverything) {
    load();
    FrameAnimationLibrary::instance().clear();
    EXPECT_EQ(FrameAnimationLibrary::instance().findClip("walk"), nullptr);
}

class FrameBasedAnimationTest : public test::AnimationFilesTest {
  protected:
    void SetUp() override {
        AnimationFilesTest::SetUp();
        if (!HasFatalFailure()) {
            load();
            walk_ = FrameAnimationLibrary::instance().findClip("walk");
        }
    }

    const FrameAnimationClip* walk_ = nullptr;
};

TEST_F(FrameBasedAnimationTest, AdvancesOneFrameAnUpdateAndStopsAtTheEnd) {
    FrameBasedAnimation player;
    player.play("walk");
    EXPECT_EQ(player.clip, walk_);
    EXPECT_EQ(player.frame, &walk_->frames[0]);

    player.update(0.25);
    EXPECT_EQ(player.index, 1u);
    EXPECT_EQ(player.frame, &walk_->frames[1]);
    EXPECT_EQ(player.timeInFrame, 0.0);
    EXPECT_EQ(player.elapsed, 0.25);
    player.update(0.25);
    EXPECT_EQ(player.index, 2u);
    player.update(0.25);
    EXPECT_EQ(player.clip, nullptr);
    EXPECT_EQ(player.frame, nullptr);
    EXPECT_EQ(player.index, 0u);
    EXPECT_EQ(player.elapsed, 0.0);
    EXPECT_EQ(player.timeInFrame, 0.0);
    EXPECT_TRUE(player.isFinished());
}

TEST_F(FrameBasedAnimationTest, ShortStepsStayOnAFrameUntilItsTimeIsUp) {
    FrameBasedAnimation player;
    player.play("walk");
    player.update(0.05);
    EXPECT_EQ(player.index, 0u);
    EXPECT_FALSE(player.isFrameDone());
    player.update(0.05);
    EXPECT_EQ(player.index, 1u);
}

TEST_F(FrameBasedAnimationTest, LoopingRestartsAtTheFirstFrameAndStaysMirrored) {
    FrameBasedAnimation player;
    player.looping = true;
    player.playMirrored("walk");
    for (int i = 0; i < 3; ++i) {
        player.update(0.1);
    }
    EXPECT_EQ(player.clip, walk_);
    EXPECT_EQ(player.index, 0u);
    EXPECT_EQ(player.elapsed, 0.0);
    EXPECT_TRUE(player.mirrored);
}

TEST_F(FrameBasedAnimationTest, ReversedPlayStepsDownFromTheLastFrame) {
    FrameBasedAnimation player;
    player.playReversed("walk");
    EXPECT_EQ(player.index, 2u);
    player.update(0.1);
    EXPECT_EQ(player.index, 1u);
    player.update(0.1);
    EXPECT_EQ(player.index, 0u);
    player.update(0.1);
    EXPECT_EQ(player.clip, nullptr);

    player.looping = true;
    player.playReversed("walk");
    for (int i = 0; i < 3; ++i) {
        player.update(0.1);
    }
    EXPECT_EQ(player.index, 2u);
}

TEST_F(FrameBasedAnimationTest, FinishedOnceTheElapsedTimeReachesTheClipsTotal) {
    // Frames of 0.1 s stepped by 0.25 s: the clip's 0.3 s are used up on its last frame.
    FrameBasedAnimation player;
    player.play("walk");
    player.update(0.25);
    EXPECT_FALSE(player.isFinished());
    player.update(0.25);
    EXPECT_EQ(player.index, 2u);
    EXPECT_TRUE(player.isFinished());
}

TEST_F(FrameBasedAnimationTest, UnknownNameLeavesThePlayerStopped) {
    FrameBasedAnimation player;
    player.play("walk");
    player.play("run");
    EXPECT_EQ(player.clip, nullptr);
    EXPECT_EQ(player.frame, nullptr);
    EXPECT_EQ(player.getFrameWidth(), 0.0f);
    player.update(1.0);
    EXPECT_TRUE(player.isFinished());
}

}  // namespace
}  // namespace vantrel::animation
