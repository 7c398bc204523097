/*
 * Exercises the seek, tell, read, write, end-of-file and close wrappers over PhysicsFS handles,
 * using a ten-byte data file that the fixture opens before each test and closes after it. The
 * wrappers report success as 0 and failure as 1, and tellFile gives -1 when it has no handle. Each
 * wrapper tried with a null handle returns a fixed value instead of crashing.
 */
#include "platform/linux/file_io.h"

#include <gtest/gtest.h>

#include <array>

#include "support/scratch_file_system.h"

namespace vantrel::platform {
namespace {

class FileIoTest : public test::ScratchFileSystemTest {
  protected:
    void SetUp() override {
        ScratchFileSystemTest::SetUp();
        // The file is written before the file system starts, so that the open below can find it.
        writeDataFile("ten.bin", "0123456789");
        startFileSystem();
        handle_ = openFileForRead("ten.bin");
        // A fatal failure in SetUp skips the test body, so no test runs with a null handle.
        ASSERT_NE(handle_, nullptr);
    }
    void TearDown() override {
        // This runs even when the open failed, because closeFile accepts a null handle, as the
        // null-handle test shows.
        closeFile(handle_);
        ScratchFileSystemTest::TearDown();
    }
    PHYSFS_File* handle_ = nullptr;
};

TEST_F(FileIoTest, SeekOrigins) {
    struct Case {
        std::int64_t start;
        std::int32_t offset;
        SeekOrigin origin;
        std::int64_t expected;
    };
    // backFromEnd counts back from the end of the ten bytes, so 10-4=6, 10-0=10 and 10-10=0.
    // fromCurrent adds to the start position, so 3+2=5 and 3-3=0. fromStart ignores where the
    // handle was.
    const Case cases[] = {
        {0, 4, SeekOrigin::backFromEnd, 6},  {5, 0, SeekOrigin::backFromEnd, 10},
        {7, 10, SeekOrigin::backFromEnd, 0}, {7, 3, SeekOrigin::fromStart, 3},
        {3, 2, SeekOrigin::fromCurrent, 5},  {3, -3, SeekOrigin::fromCurrent, 0},
    };
    for (const Case& c : cases) {
        // Each case first seeks to its own start, so the cases do not depend on one another.
        ASSERT_EQ(seekFile(handle_, static_cast<std::int32_t>(c.start), SeekOrigin::fromStart), 0);
        EXPECT_EQ(seekFile(handle_, c.offset, c.origin), 0) << c.offset;
        EXPECT_EQ(tellFile(handle_), c.expected) << c.offset;
    }
}

TEST_F(FileIoTest, SeekBeforeTheStartFails) {
    ASSERT_EQ(seekFile(handle_, 2, SeekOrigin::fromStart), 0);
    // Each of these seeks would land before byte 0 (10-11=-1, 2-3=-1, and -1). Each fails with 1,
    // and the position stays at 2.
    EXPECT_EQ(seekFile(handle_, 11, SeekOrigin::backFromEnd), 1);
    EXPECT_EQ(seekFile(handle_, -3, SeekOrigin::fromCurrent), 1);
    EXPECT_EQ(seekFile(handle_, -1, SeekOrigin::fromStart), 1);
    EXPECT_EQ(tellFile(handle_), 2);
}

// A short read is a failure: the caller's buffer was not filled.
TEST_F(FileIoTest, ReadSucceedsOnlyWhenTheWholeBlockArrives) {
    std::array<char, 16> buffer{};
    // The first read takes bytes 0 to 5. The second asks for six bytes when only four remain, so
    // it fails, and the handle is then at end of file.
    EXPECT_EQ(readFile(handle_, buffer.data(), 6), 0);
    EXPECT_EQ(readFile(handle_, buffer.data(), 6), 1);
    EXPECT_TRUE(isEof(handle_));
}

TEST_F(FileIoTest, NullHandleFailsWithoutCrashing) {
    std::array<char, 4> buffer{};
    EXPECT_EQ(readFile(nullptr, buffer.data(), 4), 1);
    EXPECT_EQ(writeFile(nullptr, buffer.data(), 4), 1);
    EXPECT_EQ(seekFile(nullptr, 0, SeekOrigin::fromStart), 1);
    EXPECT_EQ(tellFile(nullptr), -1);
    EXPECT_EQ(readUInt16(nullptr), 0);
    EXPECT_TRUE(isEof(nullptr));
    EXPECT_EQ(closeFile(nullptr), 0);
}

TEST_F(FileIoTest, WriteSucceedsWhole) {
    PHYSFS_File* out = openFileForWrite("out.bin");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(writeFile(out, "abc", 3), 0);
    EXPECT_EQ(closeFile(out), 0);
    // The size is read through userFolder_, which shows that the write landed in the user folder.
    EXPECT_EQ(std::filesystem::file_size(userFolder_ / "out.bin"), 3u);
}

}  // namespace
}  // namespace vantrel::platform
