#include "platform/linux/application/vantrel_application.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "input/input_event_queue.h"
#include "platform/linux/application/close_command.h"
#include "platform/linux/application/display_switch.h"
#include "platform/linux/application/warp_point.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/mouse_cursor.h"
#include "platform/linux/opengl_view.h"
#include "pointer_hand.h"
#include "private_display.h"
#include "queued_motions.h"
#include "slow_window_manager.h"

namespace vantrel::platform {
namespace {

// These run against the virtual X server of the test script, whose one mode is 1280 x 1024.
class VantrelApplicationTest : public testing::Test {
  protected:
    // Runs the event loop; fails when it has not ended by itself after a generous wait, and then
    // ends it from outside so that the test reports instead of hanging.
    testing::AssertionResult loopEndsByItself() {
        std::promise<void> loopEnded;
        std::atomic<bool> endedFromOutside = false;
        std::thread watchdog([&endedFromOutside, ended = loopEnded.get_future()] {
            if (ended.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
                endedFromOutside = true;
                requestClose();
            }
        });
        application_.run();
        loopEnded.set_value();
        watchdog.join();
        if (endedFromOutside) {
            return testing::AssertionFailure() << "the event loop ran on until ended from outside";
        }
        return testing::AssertionSuccess();
    }

    VantrelApplication application_;
};

TEST_F(VantrelApplicationTest, OpensAFullscreenWindowAndAHiddenSharedContext) {
    GLFWwindow* window = application_.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(glfwGetWindowMonitor(window), glfwGetPrimaryMonitor());
    EXPECT_EQ(windowSize.width, 1280.0f);
    EXPECT_EQ(windowSize.height, 1024.0f);
    EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_HIDDEN);
    // The logical screen stays 0 x 0 until the first display-mode change sets it.
    EXPECT_EQ(currentDisplayMode.width, 0.0f);
    EXPECT_EQ(currentDisplayMode.height, 0.0f);

    EXPECT_EQ(OpenGLView::instance().mainContext(), window);
    GLFWwindow* shared = OpenGLView::instance().sharedContext();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(glfwGetWindowAttrib(shared, GLFW_VISIBLE), GLFW_FALSE);
    // The contexts wait for the engine and loader threads.
    EXPECT_EQ(glfwGetCurrentContext(), nullptr);
}

TEST_F(VantrelApplicationTest, WindowsCloseCommandEndsTheLoop) {
    // GLFW answers the callback it had, which is the one the window's close button reaches.
    GLFWwindowclosefun onClose = glfwSetWindowCloseCallback(application_.window(), nullptr);
    ASSERT_NE(onClose, nullptr);
    glfwSetWindowCloseCallback(application_.window(), onClose);
    onClose(application_.window());
    EXPECT_TRUE(loopEndsByItself());
}

class CloseSignalTest : public VantrelApplicationTest, public testing::WithParamInterface<int> {};

TEST_P(CloseSignalTest, SignalEndsTheLoop) {
    installCloseSignalHandlers();
    // Without the handler the signal's default action would end the process here.
    std::raise(GetParam());
    EXPECT_TRUE(loopEndsByItself());
}

INSTANTIATE_TEST_SUITE_P(Signals, CloseSignalTest, testing::Values(SIGINT, SIGTERM));

TEST_F(VantrelApplicationTest, DisplayChangeRunsOnTheMainThreadWhileTheEngineThreadWaits) {
    GLint viewport[4] = {};
    std::thread engine([&] {
        createOpenGLContexts();
        setDisplayMode({1024, 768, 60, 24, 1});
        glGetIntegerv(GL_VIEWPORT, viewport);
        OpenGLView::instance().releaseContext();
        requestClose();
    });
    application_.run();
    engine.join();

    EXPECT_EQ(currentDisplayMode.width, 1024.0f);
    EXPECT_EQ(currentDisplayMode.height, 768.0f);
    EXPECT_EQ(windowSize.width, 1024.0f);
    EXPECT_EQ(windowSize.height, 768.0f);
    EXPECT_EQ(glfwGetWindowMonitor(application_.window()), glfwGetPrimaryMonitor());
    EXPECT_EQ(viewport[2], 1024);
    EXPECT_EQ(viewport[3], 768);
}

TEST_F(VantrelApplicationTest, DisplayChangeAfterTheLoopEndedDoesNotWait) {
    requestClose();
    application_.run();
    std::thread engine([] { setDisplayMode({1024, 768, 60, 24, 1}); });
    engine.join();
    EXPECT_EQ(windowSize.width, 1280.0f);
}

TEST_F(VantrelApplicationTest, ContextsShareTheirTextures) {
    GLuint texture = 0;
    std::thread loader([&] {
        OpenGLView& view = OpenGLView::instance();
        view.makeCurrent(view.sharedContext());
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_TRUE);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        const unsigned char pixel[4] = {1, 2, 3, 4};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glFinish();
        view.releaseContext();
    });
    loader.join();

    OpenGLView::instance().makeCurrent(OpenGLView::instance().mainContext());
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    OpenGLView::instance().releaseContext();
}

bool drawnCursorAt(int x, int y) {
    return mouseCursor.x.load() == static_cast<float>(x) &&
           mouseCursor.y.load() == static_cast<float>(y);
}

// Handles the window's events until the drawn cursor stands at (x, y), or gives up after a wait
// far longer than the server needs to deliver a motion.
testing::AssertionResult cursorReaches(int x, int y) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!drawnCursorAt(x, y)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return testing::AssertionFailure()
                   << "the drawn cursor stayed at " << mouseCursor.x.load() << ", "
                   << mouseCursor.y.load() << " after the pointer went to " << x << ", " << y;
        }
        glfwWaitEventsTimeout(0.05);
    }
    return testing::AssertionSuccess();
}

TEST(VantrelApplicationPointerTest, TheWindowLeavesThePointerWhereItWasAndHearsEveryPixel) {
    const DisplayMode savedMode = std::exchange(currentDisplayMode, DisplayMode{});
    PointerHand hand;
    ASSERT_TRUE(hand.opened());
    hand.moveTo(1000, 300);
    {
        VantrelApplication application;
        EXPECT_EQ(hand.position(), std::make_pair(1000, 300));
        // Before any event is handled, the drawn cursor stands where the pointer is.
        EXPECT_TRUE(drawnCursorAt(1000, 300))
            << mouseCursor.x.load() << ", " << mouseCursor.y.load();
        // Jumps onto the corners and the centre, where the window system's own warps land.
        const std::pair<int, int> targets[] = {{0, 0},    {640, 512},   {1279, 0},
                                               {0, 1023}, {1279, 1023}, {0, 0}};
        for (const auto& [x, y] : targets) {
            hand.moveTo(300, 200);
            EXPECT_TRUE(cursorReaches(300, 200));
            hand.moveTo(x, y);
            EXPECT_TRUE(cursorReaches(x, y));
        }
    }
    currentDisplayMode = savedMode;
}

using testing::Each;
using testing::ElementsAre;
using testing::Pair;

// Where the input events that the game queued since the last call stand, taken from its queue.
std::vector<std::pair<float, float>> pointerEventsHeard() {
    struct Heard {
        std::vector<std::pair<float, float>> at;
        void handleEvent(const input::InputEvent& event) { at.emplace_back(event.x, event.y); }
    } heard;
    input::InputEventQueue::instance().dispatchTo(heard);
    return heard.at;
}

// A window on a virtual X server of the test's own, so that no other test moves its pointer or
// its focus, made with the pointer at (1000, 300); the logical screen is the window itself.
class PrivatePointerTest : public testing::Test {
  protected:
    ~PrivatePointerTest() override { currentDisplayMode = savedMode_; }

    void SetUp() override {
        ASSERT_TRUE(display_.started());
        ASSERT_TRUE(hand_.opened());
        hand_.moveTo(1000, 300);
    }

    // The window, made once the test's stand-ins are in place; the events queued before its
    // first events are handled are dropped.
    VantrelApplication& application() {
        application_.emplace();
        input::InputEventQueue::instance().clear();
        return *application_;
    }

    const DisplayMode savedMode_ = std::exchange(currentDisplayMode, DisplayMode{});
    PrivateDisplay display_;
    PointerHand hand_;
    std::optional<VantrelApplication> application_;
};

TEST_F(PrivatePointerTest, TheGameHearsNoneOfTheMovesThatShiftTheWarpPoint) {
    // With no window manager the window takes the focus as it opens, and shifts the point then.
    ASSERT_EQ(glfwGetWindowAttrib(application().window(), GLFW_FOCUSED), GLFW_TRUE);
    hand_.moveTo(1010, 300);
    EXPECT_TRUE(cursorReaches(1010, 300));
    EXPECT_THAT(pointerEventsHeard(), ElementsAre(Pair(1010.0f, 300.0f)));
    EXPECT_EQ(hand_.position(), std::make_pair(1010, 300));
}

// The pointer's two warps, to the corner and back from (1000, 300), are two motions that the
// server reports some time after they were sent: none of them is left for GLFW, however soon the
// server reports them. The moves repeat, since each meets the server at another moment.
TEST_F(PrivatePointerTest, NoMotionOfTheWarpsIsLeftQueued) {
    GLFWwindow* window = application().window();
    std::vector<int> motionsLeft;
    for (int move = 0; move < 20; ++move) {
        ASSERT_TRUE(moveWarpPointOffWindow(window));
        motionsLeft.push_back(takeQueuedMotions(window));
    }
    EXPECT_THAT(motionsLeft, Each(0));
    EXPECT_EQ(hand_.position(), std::make_pair(1000, 300));
}

TEST_F(PrivatePointerTest, AWindowFocusedLateShiftsTheWarpPointAtItsFirstFocusOnly) {
    SlowWindowManager manager;
    ASSERT_TRUE(manager.opened());
    GLFWwindow* window = application().window();
    ASSERT_EQ(glfwGetWindowAttrib(window, GLFW_FOCUSED), GLFW_FALSE)
        << "the window took the focus without the manager";
    manager.watchMotions(window);

    // The first focus: the game hears only the player's moves, and every pixel of them.
    manager.giveFocus(window);
    hand_.moveTo(300, 200);
    EXPECT_TRUE(cursorReaches(300, 200));
    EXPECT_THAT(pointerEventsHeard(), ElementsAre(Pair(300.0f, 200.0f)));
    hand_.moveTo(0, 0);
    EXPECT_TRUE(cursorReaches(0, 0));
    hand_.moveTo(300, 200);
    EXPECT_TRUE(cursorReaches(300, 200));

    // A later focus leaves the pointer alone: no motion but the player's own.
    manager.takeMotions();
    manager.takeFocus();
    manager.giveFocus(window);
    hand_.moveTo(310, 200);
    EXPECT_TRUE(cursorReaches(310, 200));
    EXPECT_THAT(manager.takeMotions(), ElementsAre(Pair(310, 200)));
}

}  // namespace
}  // namespace vantrel::platform
