/*
 * FrameAnimationLibrary and FrameBasedAnimation are tested here against data files that the
 * AnimationFilesTest fixture writes and loads. The library loads clip files, counts loads per
 * path, registers clips by case-sensitive name, and drops them on the last release or on clear;
 * findClip hands out shared pointers into a file's clips. FrameBasedAnimation looks a clip up by
 * name on play, steps one frame per update once that frame's time is used up, and stops, loops or
 * runs in reverse at the end. A missing or unloadable texture leaves its clip without one, a file
 * that does not parse yields no clips, and numbers beyond float range are held at the largest
 * float.
 */
#include "animations/frame_based_animation.h"

#include <gtest/gtest.h>

#include <limits>

#include "animation_files.h"
#include "framework/src/graphics/png_writer.h"
#include "graphics/texture.h"
#include "math/rect.h"

namespace vantrel::animation {
namespace {

class FrameAnimationLibraryTest : public test::AnimationFilesTest {};

// Compares all eight measured fields of a frame, taking the source rectangle as x, y, width and
// height in that order.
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
    const auto file = load();
    EXPECT_EQ(file->referenceCount, 1);
    EXPECT_EQ(file->name, "animations/walk.xml");
    ASSERT_EQ(file->clips.size(), 4u);

    // findClip points at the clip held inside the loaded file, not at a copy, which the address
    // check proves.
    const auto walk = FrameAnimationLibrary::instance().findClip("walk");
    ASSERT_EQ(walk.get(), &file->clips[0]);
    EXPECT_EQ(walk->texturePath, "animations/strip.png");
    ASSERT_NE(walk->texture, nullptr);
    EXPECT_EQ(walk->texture->imageWidth, 4.0f);
    // The clip's total is 0.3 s, and its first frame lasts 0.1 s.
    EXPECT_DOUBLE_EQ(walk->totalTime, 0.3);
    ASSERT_EQ(walk->frames.size(), 3u);
    EXPECT_EQ(walk->frames[0].time, 0.1);
    expectFrame(walk->frames[0], {0.0f, 2.0f, 2.0f, -2.0f}, 16.0f, 16.0f, 8.0f, 8.0f);
    expectFrame(walk->frames[1], {2.0f, 2.0f, 2.0f, -2.0f}, 16.0f, 16.0f, 8.0f, 4.0f);
    // Corners given the other way round: negative source width, anchor from X2 and Y2.
    expectFrame(walk->frames[2], {2.0f, 0.0f, -2.0f, 2.0f}, 16.0f, 16.0f, 4.0f, 4.0f);
    EXPECT_FALSE(walk->frames[0].hasOwnTexture);

    // The first frame of the tinted clip carries a texture of its own, flagged by hasOwnTexture.
    const auto tinted = FrameAnimationLibrary::instance().findClip("tinted");
    ASSERT_NE(tinted, nullptr);
    EXPECT_TRUE(tinted->frames[0].hasOwnTexture);
    EXPECT_NE(tinted->frames[0].ownTexture, nullptr);
}

TEST_F(FrameAnimationLibraryTest, ClipNamesAreCaseSensitiveAndAMissingTextureIsSurvived) {
    load();
    const auto lower = FrameAnimationLibrary::instance().findClip("walk");
    // Walk differs from walk only in case, yet it is a separate clip whose texture failed to load.
    // WALK matches nothing.
    const auto upper = FrameAnimationLibrary::instance().findClip("Walk");
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(upper->texture, nullptr);
    EXPECT_EQ(FrameAnimationLibrary::instance().findClip("WALK"), nullptr);

    FrameBasedAnimation player;
    player.play("Walk");
    // Drawing a frame whose clip has no texture must not crash, and the player keeps the clip.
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
    // Each pass writes one image and a clip file naming it, then loads that file while stderr is
    // captured. It checks that the clip kept its frame but got no texture.
    for (const auto& [name, contents] : textures) {
        writeDataFile(std::string("animations/") + name, contents);
        const std::string file = std::string("animations/bad_") + name + ".xml";
        writeDataFile(file, std::string(R"(<a><clip name="bad" texture=")") + name +
                                R"("><frame time="1" X1="0" X2="1" Y1="0" Y2="1"/></clip></a>)");
        ::testing::internal::CaptureStderr();
        const auto loaded = load(file);
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(loaded->clips.size(), 1u) << name;
        EXPECT_EQ(loaded->clips[0].texture, nullptr) << name;
        EXPECT_EQ(loaded->clips[0].frames.size(), 1u) << name;
        EXPECT_NE(log.find(std::string("[ERROR - ")), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("Cannot load animations/") + name), std::string::npos)
            << log;
        // Each of these files defines a clip named bad. Releasing after each pass drops that clip,
        // so the next file's clip can take the name.
        FrameAnimationLibrary::instance().release(*loaded);
    }
}

TEST_F(FrameAnimationLibraryTest, LoadsAreCountedAndTheLastReleaseTakesTheClipsAway) {
    // A second load of the same path returns the same file and only raises its count, here to 2.
    const auto first = load();
    const auto second = load();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->referenceCount, 2);

    // The clips stay until the count drops to zero. The second release removes every clip of the
    // file, walk and tinted alike.
    FrameAnimationLibrary::instance().release(*first);
    EXPECT_NE(FrameAnimationLibrary::instance().findClip("walk"), nullptr);
    FrameAnimationLibrary::instance().release(*first);
    EXPECT_EQ(FrameAnimationLibrary::instance().findClip("walk"), nullptr);
    EXPECT_EQ(FrameAnimationLibrary::instance().findClip("tinted"), nullptr);
}

TEST_F(FrameAnimationLibraryTest, ReleasingAFileKeepsANameThatAnotherFilesClipHolds) {
    // A second file that also defines a clip named walk.
    writeDataFile("animations/again.xml", R"(<a><clip name="walk" texture="strip.png">
        <frame time="1" X1="0" X2="1" Y1="0" Y2="1" centerx="0" centery="0"/></clip></a>)");
    const auto original = load();
    const auto again = load("animations/again.xml");
    // The name stays with the clip of the file that was loaded first.
    const auto walk = FrameAnimationLibrary::instance().findClip("walk");
    EXPECT_EQ(walk.get(), &original->clips[0]);

    // Releasing the later file must not unregister the name, because the name points at the first
    // file's clip.
    FrameAnimationLibrary::instance().release(*again);
    EXPECT_EQ(FrameAnimationLibrary::instance().findClip("walk"), walk);
}

TEST_F(FrameAnimationLibraryTest, AFileThatDoesNotParseHasNoClips) {
    // The XML is cut off inside a tag. load still returns a file, just with no clips.
    writeDataFile("animations/broken.xml", "<a><clip name=\"x\"");
    EXPECT_TRUE(load("animations/broken.xml")->clips.empty());
}

TEST_F(FrameAnimationLibraryTest, NumbersBeyondTheFloatRangeAreHeldAtIt) {
    writeDataFile("animations/huge.xml", R"(<a><clip name="huge" texture="strip.png">
        <frame time="1" X1="0" X2="1e300" Y1="0" Y2="-1e300" centerx="0" centery="0"/></clip></a>)");
    // X2 - X1 and Y1 - Y2 are 1e300 apart, beyond float range. Source width, width and anchor are
    // each held at the largest finite float.
    const auto file = load("animations/huge.xml");
    const AnimationFrame& frame = file->clips.at(0).frames.at(0);
    EXPECT_EQ(frame.sourceWidth, std::numeric_limits<float>::max());
    EXPECT_EQ(frame.width, std::numeric_limits<float>::max());
    EXPECT_EQ(frame.anchorY, std::numeric_limits<float>::max());
}

TEST_F(FrameAnimationLibraryTest, TheWorkedFrameIsMeasuredFromTheImagesBottom) {
    // A 64 x 128 image; the frame spans x 10..42 and y 6..70 counted downwards from the top,
    // and pivots on (26, 38).
    writeDataFile("animations/tall.png", test::encodePng(test::rgbaImage(64, 128, [](int, int) {
                      return test::Rgba{255, 255, 255, 255};
                  })));
    writeDataFile("animations/example.xml", R"(<a><clip name="example" texture="tall.png">
        <frame time="1" X1="10" X2="42" Y1="70" Y2="6" centerx="26" centery="38"/></clip></a>)");
    // Traced: width is 42 - 10 = 32 and height is 70 - 6 = 64. Measured upwards, the frame's lower
    // edge at y = 70 sits 128 - 70 = 58 above the image's bottom. The anchor is 26 - 10 = 16
    // across and 70 - 38 = 32 up from the frame's bottom. With 1.0f as the second argument, the
    // widths equal the pixel spans.
    const auto file = load("animations/example.xml", 1.0f);
    expectFrame(file->clips.at(0).frames.at(0), {10.0f, 58.0f, 32.0f, 64.0f}, 32.0f, 64.0f, 16.0f,
                32.0f);
}

TEST_F(FrameAnimationLibraryTest, FilesAreKeptByTheirWholePath) {
    // Two paths that agree far beyond their first 127 characters.
    const std::string folder = "animations/" + std::string(130, 'a') + "/";
    writeDataFile(folder + "one.xml", R"(<a><clip name="one" texture="none.png">
        <frame time="1" X1="0" X2="1" Y1="0" Y2="1" centerx="0" centery="0"/></clip></a>)");
    writeDataFile(folder + "two.xml", R"(<a><clip name="two" texture="none.png">
        <frame time="1" X1="0" X2="1" Y1="0" Y2="1" centerx="0" centery="0"/></clip></a>)");
    // If files were told apart by only part of their path, the second load would return the first
    // file and raise its count to 2.
    const auto one = load(folder + "one.xml");
    const auto two = load(folder + "two.xml");
    EXPECT_NE(one, two);
    EXPECT_EQ(two->referenceCount, 1);
    EXPECT_NE(FrameAnimationLibrary::instance().findClip("one"), nullptr);
    EXPECT_NE(FrameAnimationLibrary::instance().findClip("two"), nullptr);
}

TEST_F(FrameAnimationLibraryTest, ClearStopsEverything) {
    load();
    // clear drops the loaded file even though its count is still 1.
    FrameAnimationLibrary::instance().clear();
    EXPECT_EQ(FrameAnimationLibrary::instance().findClip("walk"), nullptr);
}

using FrameAnimationLibraryDeathTest = FrameAnimationLibraryTest;

TEST_F(FrameAnimationLibraryDeathTest, ReleasingAFileThatWasClearedStops) {
    const auto file = load();
    FrameAnimationLibrary::instance().clear();
    // After clear the library no longer knows the file, so releasing it trips the assertion. The
    // parentheses are escaped because the expected message is a regex.
    EXPECT_DEATH(FrameAnimationLibrary::instance().release(*file),
                 "Assertion failed: found != files_.end\\(\\)");
}

class FrameBasedAnimationTest : public test::AnimationFilesTest {
  protected:
    // Loads the walk file only if the base setup succeeded. It keeps the walk clip so tests can
    // compare the player's pointers against it.
    void SetUp() override {
        AnimationFilesTest::SetUp();
        if (!HasFatalFailure()) {
            load();
            walk_ = FrameAnimationLibrary::instance().findClip("walk");
        }
    }

    std::shared_ptr<const FrameAnimationClip> walk_;
};

TEST_F(FrameBasedAnimationTest, AdvancesOneFrameAnUpdateAndStopsAtTheEnd) {
    FrameBasedAnimation player;
    player.play("walk");
    EXPECT_EQ(player.clip, walk_);
    EXPECT_EQ(player.frame, &walk_->frames[0]);

    // A 0.25 s step is longer than the 0.1 s frame, yet it advances only one frame. Time in the
    // new frame restarts at 0, while elapsed keeps the whole 0.25 s.
    player.update(0.25);
    EXPECT_EQ(player.index, 1u);
    EXPECT_EQ(player.frame, &walk_->frames[1]);
    EXPECT_EQ(player.timeInFrame, 0.0);
    EXPECT_EQ(player.elapsed, 0.25);
    player.update(0.25);
    EXPECT_EQ(player.index, 2u);
    // Stepping past the last frame of a clip that does not loop stops the player and resets every
    // position field.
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
    // 0.05 s is half the first frame, so the player stays on it. The second half brings the frame
    // to 0.1 s and moves the player on to frame 1.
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
    // Three 0.1 s steps use up all three frames, so the last step wraps back to frame 0 and resets
    // elapsed. The mirroring chosen at play survives the restart.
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
    // Reversed play starts on the last frame, index 2 of 3, and counts down to 0 before stopping.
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
    // A looping clip played in reverse restarts on its last frame after three steps.
    for (int i = 0; i < 3; ++i) {
        player.update(0.1);
    }
    EXPECT_EQ(player.index, 2u);
}

TEST_F(FrameBasedAnimationTest, FinishedOnceTheElapsedTimeReachesTheClipsTotal) {
    // Frames of 0.1 s stepped by 0.25 s: the clip's 0.3 s are used up on its last frame.
    FrameBasedAnimation player;
    player.play("walk");
    // Elapsed time of 0.25 s is still under the 0.3 s total.
    player.update(0.25);
    EXPECT_FALSE(player.isFinished());
    // Elapsed time of 0.5 s passes the total while the player sits on frame 2, so isFinished holds
    // before the clip has stepped off its end.
    player.update(0.25);
    EXPECT_EQ(player.index, 2u);
    EXPECT_TRUE(player.isFinished());
}

TEST_F(FrameBasedAnimationTest, APlayerKeepsItsClipAfterTheLibraryLetItGo) {
    FrameBasedAnimation player;
    player.looping = true;
    player.play("walk");
    FrameAnimationLibrary::instance().clear();
    walk_.reset();

    // Only the player holds the clip and its textures now.
    player.update(0.1);
    EXPECT_EQ(player.index, 1u);
    EXPECT_EQ(player.getFrameSize().width, 16.0f);
    player.drawFrame(0.0f, 0.0f, 0xFFFFFFFFu, math::Matrix2x3{});
    // At its end a looping clip is looked up again by name, and is not found any more.
    player.update(0.1);
    player.update(0.1);
    EXPECT_EQ(player.clip, nullptr);
    EXPECT_EQ(player.frame, nullptr);
}

TEST_F(FrameBasedAnimationTest, UnknownNameLeavesThePlayerStopped) {
    FrameBasedAnimation player;
    player.play("walk");
    // A name the library does not know clears the clip that was playing instead of keeping it.
    player.play("run");
    EXPECT_EQ(player.clip, nullptr);
    EXPECT_EQ(player.frame, nullptr);
    EXPECT_EQ(player.getFrameSize().width, 0.0f);
    EXPECT_EQ(player.getFrameSize().height, 0.0f);
    // With no clip, update changes nothing and the player counts as finished.
    player.update(1.0);
    EXPECT_TRUE(player.isFinished());
}

}  // namespace
}  // namespace vantrel::animation
