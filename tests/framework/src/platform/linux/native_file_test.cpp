/*
 * Covers the native file helpers. readNativeFile reads at most a byte limit and tells a missing
 * file apart from one that could not be read. replaceNativeFile writes the new contents to the
 * temporary file named by temporaryFileFor and then renames it over the target, so the old file
 * stays whole if any step fails. Its result is nullopt on success; otherwise it is a line naming
 * the failed step and the path, followed by the system message. Symbolic links are followed: the
 * file they lead to is replaced, and the link itself is kept.
 */
#include "platform/linux/native_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch_file_system.h"

namespace vantrel::platform {
namespace {

using Outcome = NativeFileContents::Outcome;

class NativeFileTest : public test::ScratchFileSystemTest {
  protected:
    static std::string contentsOf(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        // The file is read in binary mode, so the bytes compare exactly.
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    static std::string text(const NativeFileContents& contents) {
        return {reinterpret_cast<const char*>(contents.bytes.data()), contents.bytes.size()};
    }

    static std::optional<std::string> replace(const std::filesystem::path& path,
                                              const std::string& contents) {
        return replaceNativeFile(path, std::as_bytes(std::span(contents)));
    }
};

TEST_F(NativeFileTest, ReadsUpToTheLimitAndTellsAMissingFileFromAFailure) {
    writeHostFile(root_ / "ten", "0123456789");
    // A limit of 4 cuts the ten bytes down to the first four, and the outcome is still read, not
    // failed. A limit of 11 returns all ten.
    const NativeFileContents cut = readNativeFile(root_ / "ten", 4);
    EXPECT_EQ(cut.outcome, Outcome::read);
    EXPECT_EQ(text(cut), "0123");
    EXPECT_EQ(text(readNativeFile(root_ / "ten", 11)), "0123456789");

    writeHostFile(root_ / "empty", "");
    const NativeFileContents empty = readNativeFile(root_ / "empty", 4);
    EXPECT_EQ(empty.outcome, Outcome::read);
    EXPECT_TRUE(empty.bytes.empty());

    // A missing file, a missing parent folder and a path below a regular file are all reported as
    // missing, not as failed.
    EXPECT_EQ(readNativeFile(root_ / "absent", 4).outcome, Outcome::missing);
    EXPECT_EQ(readNativeFile(root_ / "absent" / "file", 4).outcome, Outcome::missing);
    EXPECT_EQ(readNativeFile(root_ / "ten" / "file", 4).outcome, Outcome::missing);

    // A folder cannot be read as a file, so the outcome is failed, with the system message as the
    // reason and no bytes.
    const NativeFileContents folder = readNativeFile(root_, 4);
    EXPECT_EQ(folder.outcome, Outcome::failed);
    EXPECT_EQ(folder.reason, "Is a directory");
    EXPECT_TRUE(folder.bytes.empty());
}

TEST_F(NativeFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const std::filesystem::path path = root_ / "save";
    EXPECT_EQ(replace(path, "first version"), std::nullopt);
    EXPECT_EQ(contentsOf(path), "first version");
    EXPECT_EQ(replace(path, "second"), std::nullopt);
    EXPECT_EQ(contentsOf(path), "second");
    // The successful replacements leave no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(temporaryFileFor(path)));

    // What a crash before the rename leaves is overwritten by the next replacement.
    writeHostFile(temporaryFileFor(path), "half a third ver");
    EXPECT_EQ(contentsOf(path), "second");
    // A stale temporary file does not stop the next replacement, and the target kept its old
    // contents until then.
    EXPECT_EQ(replace(path, "third"), std::nullopt);
    EXPECT_EQ(contentsOf(path), "third");
    EXPECT_FALSE(std::filesystem::exists(temporaryFileFor(path)));
}

TEST_F(NativeFileTest, AFailedReplacementLeavesTheOldFileAndSaysWhatFailed) {
    const std::filesystem::path path = root_ / "save";
    writeHostFile(path, "old");

    // The temporary file cannot be made.
    std::filesystem::create_directories(temporaryFileFor(path) + "/inside");
    EXPECT_EQ(replace(path, "new"), "Cannot create " + temporaryFileFor(path) + ": Is a directory");
    EXPECT_EQ(contentsOf(path), "old");
    std::filesystem::remove_all(temporaryFileFor(path));

    // The rename cannot take the old file's place; the temporary file goes.
    const std::filesystem::path folder = root_ / "folder";
    // The target is a non-empty folder, so the rename over it fails. The folder and its contents
    // stay, and the temporary file is removed.
    std::filesystem::create_directories(folder / "inside");
    EXPECT_EQ(replace(folder, "new"), "Cannot replace " + folder.string() + ": Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
    EXPECT_FALSE(std::filesystem::exists(temporaryFileFor(folder)));

    // No folder to write in.
    EXPECT_EQ(replace(root_ / "absent" / "save", "new"),
              "Cannot create " + (root_ / "absent" / "save.tmp").string() +
                  ": No such file or directory");
}

// A player may keep the file elsewhere, in a synced folder, and link it here: the replacement goes
// through the links to the file they lead to, with the temporary file beside it.
TEST_F(NativeFileTest, AReplacementWritesThroughSymbolicLinks) {
    struct Case {
        std::string name;
        std::filesystem::path linkTarget;  // as the link holds it
        std::filesystem::path file;        // the file it leads to
    };
    const std::filesystem::path synced = root_ / "synced";
    // The relative target is resolved from the link's folder, root_/user, so ../synced/save leads
    // to synced/save. The second-link case goes through synced/link to synced/save. The last case
    // leads to a file that does not exist yet, which the replacement creates.
    const Case cases[] = {
        {"absolute", synced / "save", synced / "save"},
        {"relative", "../synced/save", synced / "save"},
        {"through a second link", synced / "link", synced / "save"},
        {"to no file yet", synced / "new", synced / "new"},
    };
    std::filesystem::create_directories(root_ / "user");
    std::filesystem::create_directories(synced);
    // synced/link stays across all cases and is checked at the end, to show that a link in the
    // chain is not turned into a file.
    std::filesystem::create_symlink("save", synced / "link");
    for (const Case& c : cases) {
        writeHostFile(synced / "save", "old");
        const std::filesystem::path link = root_ / "user" / "save";
        std::filesystem::create_symlink(c.linkTarget, link);
        // The temporary file sits beside the final file, not beside the link, so its resolved path
        // is the final file's path plus .tmp.
        EXPECT_EQ(std::filesystem::weakly_canonical(temporaryFileFor(link)),
                  c.file.string() + ".tmp")
            << c.name;

        EXPECT_EQ(replace(link, "new"), std::nullopt) << c.name;
        // The link itself survives and still holds the target it had.
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.name;
        EXPECT_EQ(std::filesystem::read_symlink(link), c.linkTarget) << c.name;
        EXPECT_EQ(contentsOf(c.file), "new") << c.name;
        // symlink_status shows that the final file is a regular file, not a link put in its place.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(c.file)))
            << c.name;
        EXPECT_FALSE(std::filesystem::exists(temporaryFileFor(link))) << c.name;
        // Each case removes its link and any new file. synced/save is written afresh at the top of
        // the loop.
        std::filesystem::remove(link);
        std::filesystem::remove(synced / "new");
    }
    EXPECT_TRUE(std::filesystem::is_symlink(synced / "link"));
}

}  // namespace
}  // namespace vantrel::platform
