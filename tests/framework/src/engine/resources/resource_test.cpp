/*
 * Checks Resource reads and writes through PhysFS. openData writes a data file, starts the file
 * system, looks the file up and opens it for reading. The tests then check the big-endian integer
 * readers, the block-counting read and the relative seek. They also check what every operation
 * does on a closed resource, including one left behind by a file-system shutdown, and that written
 * bytes read back. startFileSystem must run before any Resource is opened.
 */
#include "engine/resources/resource.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/resources/resource_manager.h"
#include "support/scratch_file_system.h"

namespace vantrel::engine {
namespace {

class ResourceTest : public test::ScratchFileSystemTest {
  protected:
    // Every step is checked with EXPECT, so a failed step is reported and the test goes on.
    std::shared_ptr<Resource> openData(const std::string& name, const std::string& contents) {
        writeDataFile(name, contents);
        std::shared_ptr<Resource> resource = startFileSystem().getResource(name);
        EXPECT_NE(resource, nullptr);
        EXPECT_NE(resource->openForRead(), nullptr);
        EXPECT_TRUE(resource->isOpenForRead());
        return resource;
    }
};

TEST_F(ResourceTest, ReadsBigEndianValues) {
    // The bytes are 0x12345678, then 0xFFFFFFFE (which is -2 as an int32), then 0x8001 unsigned,
    // then 0xFFFE (-2 as an int16), then 0x002A (42). The explicit length 14 keeps the embedded
    // zero byte.
    const std::string bytes(
        "\x12\x34\x56\x78"
        "\xFF\xFF\xFF\xFE"
        "\x80\x01"
        "\xFF\xFE"
        "\x00\x2A",
        14);
    std::shared_ptr<Resource> resource = openData("values.bin", bytes);
    EXPECT_EQ(resource->readInt32(), 0x12345678);
    EXPECT_EQ(resource->readInt32(), -2);
    EXPECT_EQ(resource->readUInt16(), 0x8001u);
    EXPECT_EQ(resource->readInt16(), -2);
    EXPECT_EQ(resource->readInt16(), 42);
    EXPECT_TRUE(resource->isEof());
    // Once the end is reached, a four-byte read gives 0.
    EXPECT_EQ(resource->readInt32(), 0);
}

TEST_F(ResourceTest, SignedAndUnsignedReadersGiveTheSameBits) {
    std::shared_ptr<Resource> resource =
        openData("bits.bin", std::string("\xFF\xFF\xFF\xFE\xFF\xFF\xFF\xFE\x80\x00\x80\x00", 12));
    // 0xFFFFFFFE read as signed is -2, which cast back to unsigned equals the next unsigned read
    // of the same bytes. The 16-bit readers behave the same way on 0x8000.
    EXPECT_EQ(static_cast<std::uint32_t>(resource->readInt32()), resource->readUInt32());
    EXPECT_EQ(static_cast<std::uint16_t>(resource->readInt16()), resource->readUInt16());
}

TEST_F(ResourceTest, ValueCutShortReadsAsZero) {
    std::shared_ptr<Resource> resource = openData("short.bin", std::string("\x01\x02\x03", 3));
    // Only three bytes remain, so the four-byte read gives 0 rather than a partly filled value.
    EXPECT_EQ(resource->readUInt32(), 0u);
}

TEST_F(ResourceTest, ReadCountsWholeBlocks) {
    std::shared_ptr<Resource> resource = openData("ten.bin", "0123456789");
    std::array<char, 16> buffer{};
    // Read returns the number of whole blocks of the given size. The first call gets one 4-byte
    // block. The next asks for 8 bytes with only 6 left, returns 0 and reaches the end.
    EXPECT_EQ(resource->read(buffer.data(), 4), 1);
    EXPECT_EQ(std::string(buffer.data(), 4), "0123");
    EXPECT_EQ(resource->read(buffer.data(), 8), 0);  // only six bytes left
    EXPECT_TRUE(resource->isEof());
}

TEST_F(ResourceTest, SeekMovesOnFromTheCurrentPosition) {
    std::shared_ptr<Resource> resource = openData("ten.bin", "0123456789");
    // Seek moves relative to the current position and returns 0 on success: 3 gives position 3, 0
    // stays at 3, and -2 gives 1. Then -5 would reach -4, so it returns 1 and leaves the position
    // at 1.
    EXPECT_EQ(resource->seek(3), 0);
    EXPECT_EQ(resource->seek(0), 0);
    EXPECT_EQ(PHYSFS_tell(resource->getHandle()), 3);
    EXPECT_EQ(resource->seek(-2), 0);
    EXPECT_EQ(PHYSFS_tell(resource->getHandle()), 1);
    EXPECT_EQ(resource->seek(-5), 1);
    EXPECT_EQ(PHYSFS_tell(resource->getHandle()), 1);
}

TEST_F(ResourceTest, ClosedResourceFailsEveryOperation) {
    writeDataFile("a.bin", "abcd");
    std::shared_ptr<Resource> resource = startFileSystem().getResource("a.bin");
    ASSERT_NE(resource, nullptr);
    // A resource that was never opened has a null handle. Read and write give -1, the integer
    // readers give 0, seek gives 1, and isEof is true.
    EXPECT_EQ(resource->getHandle(), nullptr);
    char buffer[4];
    EXPECT_EQ(resource->read(buffer, 4), -1);
    EXPECT_EQ(resource->write(buffer, 4), -1);
    EXPECT_EQ(resource->readInt32(), 0);
    EXPECT_EQ(resource->seek(1), 1);
    EXPECT_TRUE(resource->isEof());

    // Opening and then closing brings the resource back to the same closed state.
    resource->openForRead();
    resource->close();
    EXPECT_FALSE(resource->isOpenForRead());
    EXPECT_EQ(resource->getHandle(), nullptr);
    EXPECT_EQ(resource->readInt16(), 0);
}

// The shutdown closes the file: the resource then reads as closed, and dropping it once another
// file system has started leaves that one's files alone.
TEST_F(ResourceTest, OpenResourceMayOutliveTheFileSystem) {
    std::shared_ptr<Resource> resource = openData("a.bin", "abcd");
    // The shutdown closes the open resource, so afterwards it answers like a closed one.
    manager_.reset();
    EXPECT_FALSE(resource->isOpenForRead());
    EXPECT_EQ(resource->getHandle(), nullptr);
    EXPECT_EQ(resource->readInt32(), 0);
    EXPECT_EQ(resource->seek(1), 1);
    EXPECT_TRUE(resource->isEof());

    std::shared_ptr<Resource> next = openData("b.bin", "efgh");
    // Clears the PhysFS error so that any error seen next can only come from dropping the old
    // resource.
    PHYSFS_getLastErrorCode();  // clears it
    resource.reset();
    EXPECT_EQ(PHYSFS_getLastErrorCode(), PHYSFS_ERR_OK) << "the old handle reached PhysFS";
    EXPECT_TRUE(next->isOpenForRead());
    // The bytes "efgh" are 0x65 0x66 0x67 0x68, read big-endian as 0x65666768.
    EXPECT_EQ(next->readUInt32(), 0x65666768u);
}

TEST_F(ResourceTest, OpenFailureLeavesItClosed) {
    startFileSystem();
    // A Resource built directly for a name with no file behind it.
    Resource resource("nowhere.bin", "");
    EXPECT_EQ(resource.openForRead(), nullptr);
    EXPECT_FALSE(resource.isOpenForRead());
}

TEST_F(ResourceTest, WriteIsReadBack) {
    startFileSystem();
    {
        Resource out("dump.bin", "");
        ASSERT_NE(out.openForWrite(), nullptr);
        EXPECT_TRUE(out.isOpenForWrite());
        // The four bytes 00 00 01 00 form one block, and read back big-endian they give 256.
        EXPECT_EQ(out.write("\x00\x00\x01\x00", 4), 1);
    }  // the destructor closes and flushes
    Resource in("dump.bin", "");
    ASSERT_NE(in.openForRead(), nullptr);
    EXPECT_EQ(in.readInt32(), 256);
}

}  // namespace
}  // namespace vantrel::engine
