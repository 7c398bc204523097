/*
 * Checks how the Linux file system layer chooses and reports its folders. The user data folder
 * comes from XDG_DATA_HOME or HOME, and the default data folder sits beside the executable. The
 * tests also cover the reasons a data folder cannot serve, which names count as file names, and
 * the clearing of the reported paths at shutdown. After startFileSystem, the user folder is the
 * PhysicsFS write directory. getUserDataPath reports it with a trailing slash, while PhysicsFS
 * reports it without one.
 */
#include "platform/linux/file_system.h"

#include <gtest/gtest.h>
#include <physfs.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/scratch_file_system.h"
#include "support/unreadable_files.h"

namespace vantrel::platform {
namespace {

class FileSystemTest : public test::ScratchFileSystemTest {};

TEST_F(FileSystemTest, UserFolderIsCreatedAndReceivesWrites) {
    startFileSystem();
    EXPECT_TRUE(std::filesystem::is_directory(userFolder_));
    EXPECT_EQ(getUserDataPath(), userFolder_.string() + "/");
    EXPECT_EQ(std::string(PHYSFS_getWriteDir()), userFolder_.string());
}

// The home folder may hold any UTF-8 name and be longer than the old fixed buffers.
TEST_F(FileSystemTest, NonAsciiAndLongUserFolderWorks) {
    // Each of the three long parts adds 200 bytes, so the path passes 512 bytes whatever root_ is.
    // The first part holds letters outside ASCII.
    const std::filesystem::path xdg = root_ / "Données-ÄÖÜ-文書" / std::string(200, 'd') /
                                      std::string(200, 'e') / std::string(200, 'f');
    setXdgDataHome(xdg);
    writeDataFile("a.txt", "a");
    startFileSystem();
    EXPECT_EQ(getUserDataPath(), userFolder_.string() + "/");
    EXPECT_GT(getUserDataPath().size(), 512u);

    PHYSFS_File* out = PHYSFS_openWrite("savegame.mdat");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PHYSFS_writeBytes(out, "save", 4), 4);
    PHYSFS_close(out);
    EXPECT_TRUE(std::filesystem::exists(userFolder_ / "savegame.mdat"));
    // A file written through PhysicsFS is found again by fileExists, and getRealDirectory names
    // the user folder, without a slash, as the place it lies.
    EXPECT_TRUE(fileExists("savegame.mdat"));
    EXPECT_EQ(getRealDirectory("savegame.mdat"), userFolder_.string());
}

TEST_F(FileSystemTest, UnsetEmptyOrRelativeXdgFallsBackToHome) {
    // HOME is saved here and set back at the end, because the environment is shared by the whole
    // process.
    const std::string previousHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("HOME", (root_ / "home").c_str(), 1);
    // The fallback is the folder under HOME/.local/share.
    const std::string expected = (root_ / "home" / ".local/share/Quillmere").string();
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(userDataFolder(), expected);
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(userDataFolder(), expected);
    // An unset value, an empty value and a relative value all lead to the same fallback.
    setenv("XDG_DATA_HOME", "relative/folder", 1);
    EXPECT_EQ(userDataFolder(), expected);
    setenv("HOME", previousHome.c_str(), 1);
}

TEST_F(FileSystemTest, DefaultDataFolderFollowsTheExecutableNotTheCurrentDirectory) {
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working directory is moved to show that defaultDataFolder does not depend on it. It is
    // put back at once, before any check.
    std::filesystem::current_path(root_);
    const std::filesystem::path folder = defaultDataFolder();
    std::filesystem::current_path(previous);

    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe");
    EXPECT_TRUE(folder.is_absolute());
    // The expected folder is data beside the executable's parent folder. For /opt/game/bin/run, it
    // is /opt/game/data.
    EXPECT_EQ(folder, executable.parent_path().parent_path() / "data");
}

TEST_F(FileSystemTest, DataFolderProblemsSayWhyTheFolderCannotServe) {
    // The fixture's own data folder has no problem, so the result is nullopt.
    EXPECT_EQ(dataFolderProblem(dataFolder_.string()), std::nullopt);
    const std::filesystem::path file = root_ / "file";
    writeHostFile(file, "not a folder");
    const std::filesystem::path loop = root_ / "loop";
    // A link to itself makes any look-up through it fail with too many levels of links, and the
    // reason carries that system message.
    std::filesystem::create_directory_symlink(loop, loop);
    // A missing parent gives the same reason as a missing folder. A path below a regular file is
    // also reported as not existing, not as "is not a folder".
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {root_ / "missing", "does not exist"},
        {root_ / "missing" / "data", "does not exist"},
        {file, "is not a folder"},
        {file / "data", "does not exist"},
        {loop, "cannot be read: Too many levels of symbolic links"},
    };
    for (const auto& [folder, problem] : cases) {
        EXPECT_EQ(dataFolderProblem(folder.string()), problem) << folder;
    }
    // Without any permission, and entered but not listed.
    const std::filesystem::path locked = root_ / "locked";
    std::filesystem::create_directory(locked);
    using std::filesystem::perms;
    for (const perms mode :
         {perms::none, perms::owner_exec | perms::group_exec | perms::others_exec}) {
        // Both modes tried give the same permission reason: no permission at all, and
        // execute-only, which lets the folder be entered but not listed.
        const test::UnreadableFiles unreadable({locked}, mode);
        EXPECT_EQ(dataFolderProblem(locked.string()), "cannot be read: Permission denied")
            << static_cast<unsigned>(mode);
    }
}

// The names the file system takes are those of a file that exists under them on the disk; the
// data check holds names to the same rule.
TEST_F(FileSystemTest, FileNamesAreThoseThatFindAFile) {
    // Every name is written to disk, including those with a colon, a backslash or leading dots, so
    // a false result below comes from the name rule and not from a missing file.
    for (const char* file : {"ui/a.png", "ui/a:b.png", "ui\\a.png", "ui/..a.png", "ui/.a.png"}) {
        writeDataFile(file, "x");
    }
    startFileSystem();
    // A leading slash and doubled slashes are taken, and names that start with dots are ordinary
    // names. Dot and dot-dot parts, a trailing slash, a colon, a backslash and the empty name are
    // refused, even where a file on disk would match.
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"ui/a.png", true},    {"/ui/a.png", true},       {"ui//a.png", true},
        {"ui/..a.png", true},  {"ui/.a.png", true},       {"ui/a:b.png", false},
        {"ui\\a.png", false},  {"ui/../ui/a.png", false}, {"ui/./a.png", false},
        {"./ui/a.png", false}, {"ui/a.png/", false},      {"ui/a.png/..", false},
        {"", false},
    };
    for (const auto& [name, taken] : cases) {
        // isFileName and fileExists must agree in every case.
        EXPECT_EQ(isFileName(name), taken) << name;
        EXPECT_EQ(fileExists(name), taken) << name;
    }
}

TEST_F(FileSystemTest, ShutdownForgetsThePaths) {
    startFileSystem();
    EXPECT_FALSE(getBaseDirectory().empty());
    // Resetting manager_ shuts the file system down, after which both paths read as empty strings.
    manager_.reset();
    EXPECT_EQ(getUserDataPath(), "");
    EXPECT_EQ(getBaseDirectory(), "");
}

}  // namespace
}  // namespace vantrel::platform
