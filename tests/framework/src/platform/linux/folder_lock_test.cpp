#include "platform/linux/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/scratch_file_system.h"

namespace vantrel::platform {
namespace {

class FolderLockTest : public test::ScratchFileSystemTest {
  protected:
    std::string folder() const { return (root_ / "xdg" / "Quillmere").string(); }
    bool heldElsewhere() const { return FolderLock(folder()).heldElsewhere(); }
};

TEST_F(FolderLockTest, OneLockAtATimeOnAFolderMadeWhenMissing) {
    {
        const FolderLock first(folder());
        EXPECT_FALSE(first.heldElsewhere());
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder()) / "running.lock"));
        EXPECT_TRUE(heldElsewhere());
        EXPECT_FALSE(FolderLock((root_ / "other").string()).heldElsewhere());
    }
    EXPECT_FALSE(heldElsewhere());
}

// No stale lock keeps the player out: the kernel drops it however the process ends.
TEST_F(FolderLockTest, TheLockEndsWithItsProcessKilledOrCrashed) {
    for (const int signal : {SIGKILL, SIGABRT}) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t holder = fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            const FolderLock lock(folder());
            const char held = lock.heldElsewhere() ? 'n' : 'y';
            (void)!write(ready[1], &held, 1);
            for (;;) {
                pause();
            }
        }
        close(ready[1]);
        char held = 0;
        EXPECT_EQ(read(ready[0], &held, 1), 1);
        close(ready[0]);
        EXPECT_EQ(held, 'y') << signal;
        EXPECT_TRUE(heldElsewhere()) << signal;

        kill(holder, signal);
        int status = 0;
        ASSERT_EQ(waitpid(holder, &status, 0), holder);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_FALSE(heldElsewhere()) << signal;
    }
}

TEST_F(FolderLockTest, AFolderThatCannotTakeTheLockFileIsLeftUnlocked) {
    writeHostFile(root_ / "blocked", "not a folder");
    const std::string folder = (root_ / "blocked" / "Quillmere").string();
    testing::internal::CaptureStderr();
    const FolderLock lock(folder);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(lock.heldElsewhere());
    EXPECT_NE(log.find("Cannot lock " + folder + "/running.lock: Not a directory"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace vantrel::platform
