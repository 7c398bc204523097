/*
 * Checks how the resource manager turns a name into a file. Each test writes files into the
 * scratch data and user folders and starts the file system, which gives back the manager. Where
 * needed it then sets the device and language folders on that manager. It asks getResource or
 * getResourceW for a name and checks which file comes back, by its name, contents and native path.
 * The tests also require that no name reaches outside the search path, that the data folder wins
 * over the user folder, and that the file system starts again after a shutdown.
 */
#include "engine/resources/resource_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "math/strings.h"
#include "platform/linux/file_system.h"
#include "support/scratch_file_system.h"

namespace vantrel::engine {
namespace {

class ResourceManagerTest : public test::ScratchFileSystemTest {
  protected:
    // Opens the resource, reads up to 64 bytes through its PhysFS handle, then closes it. A
    // negative count from a failed read becomes an empty string, and contents longer than 64 bytes
    // are cut off.
    std::string contentsOf(const std::shared_ptr<Resource>& resource) {
        std::vector<char> bytes(64);
        EXPECT_NE(resource->openForRead(), nullptr);
        const PHYSFS_sint64 count = PHYSFS_readBytes(resource->getHandle(), bytes.data(), 64);
        resource->close();
        return std::string(bytes.data(),
                           static_cast<std::size_t>(std::max<PHYSFS_sint64>(count, 0)));
    }
};

// In each case the expected name is the first copy present in this order: device and language,
// language, device, bare name. In the third case there is no iPad/fr copy, so fr/ui/a.xml wins
// over iPad/ui/a.xml. In the last case the only language copies are for de while the language is
// fr, so the bare name is found.
TEST_F(ResourceManagerTest, TriesDeviceAndLanguageThenLanguageThenDeviceThenBareName) {
    struct Case {
        std::vector<std::string> copies;
        std::string expectedName;
    };
    const Case cases[] = {
        {{"iPad/fr/ui/a.xml", "fr/ui/a.xml", "iPad/ui/a.xml", "ui/a.xml"}, "iPad/fr/ui/a.xml"},
        {{"iPad/fr/ui/a.xml", "ui/a.xml"}, "iPad/fr/ui/a.xml"},
        {{"fr/ui/a.xml", "iPad/ui/a.xml", "ui/a.xml"}, "fr/ui/a.xml"},
        {{"fr/ui/a.xml"}, "fr/ui/a.xml"},
        {{"iPad/ui/a.xml", "ui/a.xml"}, "iPad/ui/a.xml"},
        {{"ui/a.xml", "de/ui/a.xml", "iPad/de/ui/a.xml"}, "ui/a.xml"},
    };
    ResourceManager& manager = startFileSystem();
    manager.setDeviceFolder("iPad");
    manager.setLanguageFolder("fr");
    for (const Case& c : cases) {
        // Empties the data folder so that copies from the previous case take no part.
        std::filesystem::remove_all(dataFolder_);
        for (const std::string& copy : c.copies) {
            // Each copy holds its own name, so contentsOf proves that the opened file is the one
            // that was named.
            writeDataFile(copy, "copy " + copy);
        }
        const std::shared_ptr<Resource> resource = manager.getResource("ui/a.xml");
        ASSERT_NE(resource, nullptr) << c.expectedName;
        EXPECT_EQ(resource->getName(), c.expectedName);
        EXPECT_EQ(contentsOf(resource), "copy " + c.expectedName);
    }
}

// With no device or language folder set, the name is looked up just as it is given.
TEST_F(ResourceManagerTest, EmptyFoldersLeaveTheBareName) {
    writeDataFile("config/levels.xml", "x");
    const std::shared_ptr<Resource> resource = startFileSystem().getResource("config/levels.xml");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->getName(), "config/levels.xml");
}

// Wide names are widened bytes, so UTF-8 names survive the way back.
TEST_F(ResourceManagerTest, WideNameFindsTheSameFile) {
    writeDataFile("fr/ui/icônes/été.png", "x");
    ResourceManager& manager = startFileSystem();
    manager.setLanguageFolder("fr");
    const std::shared_ptr<Resource> resource =
        manager.getResourceW(math::widen("ui/icônes/été.png"));
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->getName(), "fr/ui/icônes/été.png");
    // A wide name with no file behind it gives null, the same as a narrow name.
    EXPECT_EQ(manager.getResourceW(u"missing.png"), nullptr);
}

// A character without a one-byte form still stands for one byte, its low one: U+0141 is 'A'.
TEST_F(ResourceManagerTest, WideNameKeepsTheLowByteOfEachCharacter) {
    // The low byte of U+0141 is 0x41, which is 'A', and the low byte of U+20AC is 0xAC, so the
    // file on disk carries those two bytes.
    writeDataFile("ui/A\xAC.png", "x");
    const std::shared_ptr<Resource> resource =
        startFileSystem().getResourceW(u"ui/\u0141\u20AC.png");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->getName(), "ui/A\xAC.png");
}

TEST_F(ResourceManagerTest, NameFoundNowhereGivesEmptyPointer) {
    writeDataFile("fr/other.png", "x");
    ResourceManager& manager = startFileSystem();
    manager.setDeviceFolder("iPad");
    manager.setLanguageFolder("fr");
    // Only fr/other.png exists, so no candidate for missing.png is found: not under iPad/fr, not
    // under fr, not under iPad, and not bare.
    EXPECT_EQ(manager.getResource("missing.png"), nullptr);
}

TEST_F(ResourceManagerTest, DataFolderWinsOverUserFolder) {
    ResourceManager& manager = startFileSystem();
    // The files are written after the start, so lookups also see files added to the folders later.
    writeDataFile("savegame.mdat", "from data");
    writeUserFile("savegame.mdat", "from user");
    writeUserFile("only_user.txt", "user only");

    const std::shared_ptr<Resource> both = manager.getResource("savegame.mdat");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(contentsOf(both), "from data");

    const std::shared_ptr<Resource> userOnly = manager.getResource("only_user.txt");
    ASSERT_NE(userOnly, nullptr);
    EXPECT_EQ(contentsOf(userOnly), "user only");
    // A file found only in the user folder has a native path inside the user folder.
    EXPECT_EQ(userOnly->getNativePath(), (userFolder_ / "only_user.txt").string());
}

// Libraries such as FreeType open files by path: the native path must name the real file.
TEST_F(ResourceManagerTest, NativePathIsTheRealFileWithSlashes) {
    writeDataFile("fr/fonts/face.ttf", "font bytes");
    ResourceManager& manager = startFileSystem();
    manager.setLanguageFolder("fr");
    const std::shared_ptr<Resource> resource = manager.getResource("fonts/face.ttf");
    ASSERT_NE(resource, nullptr);
    // The native path joins the data folder with the name after the language folder has been
    // added.
    EXPECT_EQ(resource->getNativePath(), (dataFolder_ / "fr/fonts/face.ttf").string());
    // Reads the file through the host file system rather than PhysFS, to show that the path really
    // opens.
    std::ifstream file(resource->getNativePath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "font bytes");
}

// Names come from data files: none of them may reach a file outside the search path.
TEST_F(ResourceManagerTest, NamesCannotLeaveTheSearchPath) {
    writeHostFile(root_ / "secret.txt", "outside");
    writeDataFile("fr/inside.txt", "inside");
    // The link inside the data folder points at root_, which holds secret.txt, so following
    // "link/secret.txt" would leave the search path.
    std::filesystem::create_directory_symlink(root_, dataFolder_ / "link");
    ResourceManager& manager = startFileSystem();
    manager.setDeviceFolder("iPad");
    manager.setLanguageFolder("fr");

    // These names try to climb out with "..", name an absolute host path, or go through the
    // symlink.
    const std::string escapes[] = {
        "../secret.txt",    "fr/../../secret.txt",
        "../../secret.txt", (root_ / "secret.txt").string(),
        "link/secret.txt",  "./../secret.txt",
    };
    for (const std::string& name : escapes) {
        EXPECT_EQ(manager.getResource(name), nullptr) << name;
    }
    // An absolute name is read inside the search path, never from the file system's root.
    writeDataFile("etc/hostname", "inside data");
    // The leading slash is read from the top of the search path, so this finds data/etc/hostname.
    const std::shared_ptr<Resource> rooted = manager.getResource("/etc/hostname");
    ASSERT_NE(rooted, nullptr);
    EXPECT_EQ(contentsOf(rooted), "inside data");
}

// A resource is one file whose native path opens: folders and names ending in "/" are not.
TEST_F(ResourceManagerTest, FoldersAndNamesEndingInASlashAreNotFound) {
    writeDataFile("a.bin", "bytes");
    writeDataFile("fr/ui/menu.xml", "<a/>");
    ResourceManager& manager = startFileSystem();
    // "a.bin/" is a file name with a slash after it, "fr" and "fr/ui" are folders, and "" and "/"
    // name the top of the search path. Each of them gives null.
    for (const std::string name : {"a.bin/", "fr", "fr/", "fr/ui", "", "/"}) {
        EXPECT_EQ(manager.getResource(name), nullptr) << name;
    }
    manager.setLanguageFolder("fr");
    // With the language set to fr, "ui" resolves to the folder fr/ui, which is still not a
    // resource.
    EXPECT_EQ(manager.getResource("ui"), nullptr);
    const std::shared_ptr<Resource> file = manager.getResource("ui/menu.xml");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(std::ifstream(file->getNativePath()).good());
}

TEST_F(ResourceManagerTest, WritesCannotLeaveTheUserFolder) {
    startFileSystem();
    // Each name climbs above the user folder. "a/../../" goes down one level and up two, so it
    // ends one level up.
    for (const std::string name : {"../escaped.txt", "../../escaped.txt", "a/../../escaped.txt"}) {
        // The Resource is built directly with an empty second argument, without the manager's
        // lookup.
        Resource resource(name, "");
        EXPECT_EQ(resource.openForWrite(), nullptr) << name;
        EXPECT_FALSE(resource.isOpenForWrite());
    }
    EXPECT_FALSE(std::filesystem::exists(root_ / "xdg" / "escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "escaped.txt"));
}

TEST_F(ResourceManagerTest, WrittenFileIsFoundInTheUserFolder) {
    ResourceManager& manager = startFileSystem();
    Resource save("savegame.mdat", platform::getUserDataPath());
    ASSERT_NE(save.openForWrite(), nullptr);
    // Write counts whole blocks, so ten bytes written as one 10-byte block returns 1.
    EXPECT_EQ(save.write("0123456789", 10), 1);
    save.close();

    EXPECT_TRUE(std::filesystem::exists(userFolder_ / "savegame.mdat"));
    // No data copy of savegame.mdat exists, so the lookup finds the file that was just written to
    // the user folder.
    const std::shared_ptr<Resource> found = manager.getResource("savegame.mdat");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(contentsOf(found), "0123456789");
}

TEST_F(ResourceManagerTest, StartsAgainAfterShutdown) {
    writeDataFile("a.txt", "a");
    EXPECT_NE(startFileSystem().getResource("a.txt"), nullptr);
    // Resetting manager_ shuts PhysFS down, as PHYSFS_isInit returning 0 shows. The second
    // startFileSystem then initializes it again.
    manager_.reset();
    EXPECT_EQ(PHYSFS_isInit(), 0);
    EXPECT_NE(startFileSystem().getResource("a.txt"), nullptr);
}

// Without a data folder the start still succeeds: data lookups fail while user files are still
// found.
TEST_F(ResourceManagerTest, MissingDataFolderOnlyMakesLookupsFail) {
    std::filesystem::remove_all(dataFolder_);
    writeUserFile("user.txt", "u");
    ResourceManager& manager = startFileSystem();
    EXPECT_EQ(manager.getResource("a.txt"), nullptr);
    EXPECT_NE(manager.getResource("user.txt"), nullptr);
}

}  // namespace
}  // namespace vantrel::engine
