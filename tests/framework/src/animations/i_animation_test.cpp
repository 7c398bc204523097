/*
 * setProgress filters progress before it reaches the begin and apply hooks. ProbeAnimation
 * overrides both hooks, counting begins and recording each applied progress, so a test sees when
 * setProgress calls them. Begin runs only on the first change and apply on every change; nothing
 * runs while the stored value stays the same. The last test checks clamping to 0..1 and wrapping
 * for looping animations.
 */
#include "animations/i_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vantrel::animation {
namespace {

// Counts its begins and records the progress of each apply.
class ProbeAnimation : public IAnimation {
  public:
    float getDuration() override { return 1.0f; }

    int begins = 0;
    std::vector<float> applied;

  protected:
    void begin() override { ++begins; }
    void apply() override { applied.push_back(getProgress()); }
};

TEST(IAnimationTest, UnchangedProgressNeitherBeginsNorApplies) {
    ProbeAnimation animation;
    animation.setProgress(0.0f);
    // -3 clamps to 0, the starting progress, so it is no change either.
    animation.setProgress(-3.0f);
    EXPECT_EQ(animation.begins, 0);
    EXPECT_TRUE(animation.applied.empty());
}

TEST(IAnimationTest, FirstChangeBeginsOnceAndEveryChangeApplies) {
    ProbeAnimation animation;
    animation.setProgress(0.25f);
    // Setting the same value again counts as no change, so it is not applied a second time.
    animation.setProgress(0.25f);
    animation.setProgress(0.5f);
    EXPECT_EQ(animation.begins, 1);
    EXPECT_EQ(animation.applied, (std::vector<float>{0.25f, 0.5f}));
}

TEST(IAnimationTest, ProgressIsClampedOrWrappedWhenLooping) {
    struct Case {
        bool looping;
        float asked;
        float stored;
    };
    // Looping wraps by the fractional part: 2.25 becomes 0.25 and -0.25 becomes 0.75, but exactly
    // 1.0 stays 1.0 rather than wrapping to 0.
    const Case cases[] = {
        {false, 1.2f, 1.0f},  {false, -0.5f, 0.0f}, {false, 0.75f, 0.75f},
        {true, 2.25f, 0.25f}, {true, 1.0f, 1.0f},   {true, -0.25f, 0.75f},
    };
    for (const Case& c : cases) {
        ProbeAnimation animation;
        if (c.looping) {
            animation.setLooping();
        }
        animation.setProgress(c.asked);
        EXPECT_EQ(animation.getProgress(), c.stored) << c.asked << (c.looping ? " looping" : "");
    }
}

}  // namespace
}  // namespace vantrel::animation
