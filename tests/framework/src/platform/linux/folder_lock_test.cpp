#include "platform/linux/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "support/player_file_access.h"
#include "support/scratch_file_system.h"

namespace vantrel::platform {
namespace {

using test::PlayerFileAccess;

// Not root, not the test's user: nobody.
constexpr uid_t kAnotherUser = 65534;

// A lock call that fails with the error.
template <int error>
int failWith(int, int) {
    errno = error;
    return -1;
}

class FolderLockTest : public test::ScratchFileSystemTest {
  protected:
    std::string folder() const { return (root_ / "xdg" / "Quillmere").string(); }
    bool heldElsewhere() const { return FolderLock(folder()).heldElsewhere(); }
};

TEST_F(FolderLockTest, OneLockAtATimeOnAFolderMadeWhenMissing) {
    {
        const FolderLock first(folder());
        EXPECT_FALSE(first.heldElsewhere());
        EXPECT_TRUE(std::filesystem::is_directory(folder()));
        EXPECT_TRUE(std::filesystem::is_empty(folder())) << "the lock needs no file";
        EXPECT_TRUE(heldElsewhere());
        EXPECT_FALSE(FolderLock((root_ / "other").string()).heldElsewhere());
    }
    EXPECT_FALSE(heldElsewhere());
}

// Whatever a player, another user or a cleaner does to the lock file of earlier versions, or to the
// folder's mode, a second lock is refused while the first is held, and the lock is taken without a
// line; what lies at the old name is left as it is.
TEST_F(FolderLockTest, NoModeStrayFileOrCleanerLetsASecondLockIn) {
    const std::filesystem::path oldLockFile = std::filesystem::path(folder()) / "running.lock";
    const struct {
        const char* what;
        // Before the first lock, then once it is held.
        std::function<void()> before;
        std::function<void()> meanwhile;
    } cases[] = {
        {"a read-only folder",
         [&] {
             std::filesystem::permissions(
                 folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         },
         [] {}},
        {"a folder at the old name", [&] { std::filesystem::create_directory(oldLockFile); },
         [] {}},
        {"an old file that may only be read",
         [&] {
             writeHostFile(oldLockFile, "");
             std::filesystem::permissions(oldLockFile, std::filesystem::perms::owner_read);
         },
         [] {}},
        {"an old file of another user",
         [&] {
             writeHostFile(oldLockFile, "");
             ASSERT_EQ(chown(oldLockFile.c_str(), kAnotherUser, kAnotherUser), 0);
         },
         [] {}},
        {"an old file deleted while the lock is held", [&] { writeHostFile(oldLockFile, ""); },
         [&] { std::filesystem::remove(oldLockFile); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(folder());
        c.before();
        const bool oldNameTaken = std::filesystem::exists(oldLockFile);
        {
            const PlayerFileAccess asAPlayer;
            testing::internal::CaptureStderr();
            const FolderLock first(folder());
            EXPECT_EQ(std::filesystem::exists(oldLockFile), oldNameTaken);
            c.meanwhile();
            EXPECT_TRUE(heldElsewhere());
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
            EXPECT_FALSE(first.heldElsewhere());
        }
        std::filesystem::permissions(folder(), std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder());
    }
}

// A file system without such locks (a network share, say) is no game already running: the game
// goes on with one line. Only a lock held elsewhere keeps it out.
TEST_F(FolderLockTest, OnlyALockHeldElsewhereKeepsTheCallerOut) {
    const struct {
        FolderLock::LockCall lock;
        bool heldElsewhere;
        const char* line;
    } cases[] = {
        {failWith<EWOULDBLOCK>, true, ""},
        {failWith<ENOLCK>, false, "No locks available"},
        {failWith<EINVAL>, false, "Invalid argument"},
        {failWith<EIO>, false, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        testing::internal::CaptureStderr();
        const FolderLock lock(folder(), c.lock);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lock.heldElsewhere(), c.heldElsewhere);
        if (c.heldElsewhere) {
            EXPECT_EQ(log, "");
        } else {
            EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
            EXPECT_NE(log.find("Cannot lock " + folder() + ": " + c.line +
                               "; another copy of the game is not kept from this folder"),
                      std::string::npos)
                << log;
        }
    }
}

// The lock is not handed to a program the game starts: it would keep the folder locked after the
// game has ended.
TEST_F(FolderLockTest, AProgramStartedByTheHolderDoesNotHoldTheLock) {
    // Its write end closes as the holder's program starts, which ends the wait for it.
    int started[2];
    ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const FolderLock lock(folder());
        execl("/bin/sleep", "sleep", "600", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(started[1]);
    char unused = 0;
    EXPECT_EQ(read(started[0], &unused, 1), 0);
    close(started[0]);
    EXPECT_FALSE(heldElsewhere());

    kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the program did not start";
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

TEST_F(FolderLockTest, AFolderThatCannotBeMadeIsLeftUnlocked) {
    writeHostFile(root_ / "blocked", "not a folder");
    const std::string folder = (root_ / "blocked" / "Quillmere").string();
    testing::internal::CaptureStderr();
    const FolderLock lock(folder);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(lock.heldElsewhere());
    EXPECT_NE(log.find("Cannot lock " + folder + ": Not a directory"), std::string::npos) << log;
}

}  // namespace
}  // namespace vantrel::platform
