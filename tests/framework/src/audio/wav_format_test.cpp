/*
 * Tests parseWav directly on bytes built with the WAV writer. Playable files must yield the
 * channel count, bits per sample, rate, the offset of the first sample byte and the usable data
 * size. Refused files must yield no layout and the exact reason text. The cases cover chunk order,
 * padding, extended fmt chunks, partial frames and declared sizes that run past the end, including
 * the largest 32-bit size.
 */
#include "audio/wav_format.h"

#include <gtest/gtest.h>

#include <string>

#include "wav_writer.h"

namespace vantrel::audio {
namespace {

using namespace vantrel::test;

// Views the string's bytes as unsigned bytes without copying them, the form parseWav takes.
std::optional<WavLayout> parse(const std::string& file, std::string& reason) {
    return parseWav(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()),
                    reason);
}

// The GUID of integer PCM in an extensible "fmt " chunk.
const std::string pcmGuid("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);

// Format code 0xFFFE is followed by the extension size 22, the valid bits, a channel mask of 3 and
// the given 16-byte GUID. With the size field that makes 24 extra bytes, so the body is 16 + 24 =
// 40.
std::string extensibleFormat(std::uint16_t channels, std::uint16_t bits, const std::string& guid) {
    const std::string extension =
        littleEndian16(22) + littleEndian16(bits) + littleEndian32(3) + guid;
    return pcmFormatBody(channels, 44100, bits, 0xFFFE, extension);
}

TEST(WavFormatTest, FindsTheSamplesOfPlayableFiles) {
    struct Case {
        const char* what;
        std::string file;
        WavLayout expected;
    };
    // The same 40 data bytes are used throughout, so each playable case expects a dataSize of 40
    // except the one with no samples.
    const std::string data = sampleBytes(40);
    // Offsets count the 12-byte RIFF header and each 8-byte chunk header. A 16-byte fmt puts the
    // data at 12 + 24 + 8 = 44, and an 18-byte fmt at 46. A 3-byte LIST padded to 4 adds 12 more
    // for 56, data placed first sits at 12 + 8 = 20, and the 40-byte extensible fmt gives 68. 42
    // stereo 16-bit bytes hold ten 4-byte frames and half of another, so 40 are kept.
    const Case cases[] = {
        {"mono 8-bit", simpleWav(1, 8, 40), {1, 8, 22050, 44, 40}},
        {"stereo 16-bit", simpleWav(2, 16, 10), {2, 16, 22050, 44, 40}},
        {"mono 16-bit", simpleWav(1, 16, 20, 8000), {1, 16, 8000, 44, 40}},
        {"stereo 8-bit", simpleWav(2, 8, 20), {2, 8, 22050, 44, 40}},
        {"fmt chunk of 18 bytes",
         riffWave(wavChunk("fmt ", pcmFormatBody(1, 22050, 16, 1, littleEndian16(0))) +
                  wavChunk("data", data)),
         {1, 16, 22050, 46, 40}},
        {"odd-sized chunk before the data, padded",
         riffWave(wavChunk("fmt ", pcmFormatBody(2, 11025, 16)) + wavChunk("LIST", "abc") +
                  wavChunk("data", data)),
         {2, 16, 11025, 56, 40}},
        {"data before fmt",
         riffWave(wavChunk("data", data) + wavChunk("fmt ", pcmFormatBody(1, 22050, 8))),
         {1, 8, 22050, 20, 40}},
        {"extensible integer PCM",
         riffWave(wavChunk("fmt ", extensibleFormat(2, 16, pcmGuid)) + wavChunk("data", data)),
         {2, 16, 44100, 68, 40}},
        {"a trailing half frame is dropped",
         riffWave(wavChunk("fmt ", pcmFormatBody(2, 22050, 16)) +
                  wavChunk("data", sampleBytes(42))),
         {2, 16, 22050, 44, 40}},
        {"no samples", simpleWav(1, 16, 0), {1, 16, 22050, 44, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason;
        const std::optional<WavLayout> layout = parse(c.file, reason);
        // ASSERT ends the test here, before an empty layout could be dereferenced.
        ASSERT_TRUE(layout.has_value()) << reason;
        EXPECT_EQ(layout->channels, c.expected.channels);
        EXPECT_EQ(layout->bitsPerSample, c.expected.bitsPerSample);
        EXPECT_EQ(layout->frequency, c.expected.frequency);
        EXPECT_EQ(layout->dataOffset, c.expected.dataOffset);
        EXPECT_EQ(layout->dataSize, c.expected.dataSize);
    }
}

TEST(WavFormatTest, RefusesBadOrUnsupportedFilesWithTheReason) {
    struct Case {
        const char* what;
        std::string file;
        std::string reason;
    };
    const std::string data = wavChunk("data", sampleBytes(40));
    const std::string good = simpleWav(1, 16, 20);
    // good has 40 data bytes, and its bytes 8 to 11 hold the WAVE tag, which notWave replaces.
    std::string notWave = good;
    notWave.replace(8, 4, "AVI ");
    // Ten bytes keep RIFF but stop short of the WAVE tag, so that case reports a non-WAVE file.
    // The extensible float GUID differs from pcmGuid only in its first byte, and its reason names
    // the extensible code 65534. The LIST header is appended after riffWave, with none of its 1000
    // declared bytes present.
    const Case cases[] = {
        {"empty", "", "file is not a RIFF file"},
        {"not RIFF", "RIFX" + good.substr(4), "file is not a RIFF file"},
        {"not WAVE", notWave, "file is not of WAVE format"},
        {"header cut short", good.substr(0, 10), "file is not of WAVE format"},
        {"no fmt chunk", riffWave(data), "file has no fmt chunk"},
        {"no data chunk", riffWave(wavChunk("fmt ", pcmFormatBody(1, 22050, 16))),
         "file has no data chunk"},
        {"fmt chunk too short", riffWave(wavChunk("fmt ", std::string(14, '\0')) + data),
         "file's fmt chunk is too short"},
        {"24-bit", riffWave(wavChunk("fmt ", pcmFormatBody(2, 44100, 24)) + data),
         "file has 24 bits per sample; only 8 and 16 are supported"},
        {"32-bit float", riffWave(wavChunk("fmt ", pcmFormatBody(1, 44100, 32, 3)) + data),
         "file's sample encoding 3 is not supported; only integer PCM is"},
        {"extensible float",
         riffWave(wavChunk("fmt ", extensibleFormat(2, 16, "\x03" + pcmGuid.substr(1))) + data),
         "file's sample encoding 65534 is not supported; only integer PCM is"},
        {"3 channels", riffWave(wavChunk("fmt ", pcmFormatBody(3, 22050, 16)) + data),
         "file has more than 2 channels"},
        {"0 channels", riffWave(wavChunk("fmt ", pcmFormatBody(0, 22050, 16)) + data),
         "file has no channels"},
        {"sample rate 0", riffWave(wavChunk("fmt ", pcmFormatBody(1, 0, 16)) + data),
         "file has a sample rate of 0"},
        {"data cut short", good.substr(0, good.size() - 1),
         "file's \"data\" chunk declares 40 bytes but only 39 follow"},
        {"chunk before data cut short",
         riffWave(wavChunk("fmt ", pcmFormatBody(1, 22050, 16))) + "LIST" + littleEndian32(1000),
         "file's \"LIST\" chunk declares 1000 bytes but only 0 follow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason;
        EXPECT_FALSE(parse(c.file, reason).has_value());
        // The reason must match in full, not just contain the text.
        EXPECT_EQ(reason, c.reason);
    }
}

// The largest declared size must not wrap the bounds check.
TEST(WavFormatTest, ADeclaredSizeNearTheTopOfTheRangeIsCaughtAsTooLong) {
    // The data chunk declares 4294967295 bytes while only 8 follow, and the reason prints the
    // declared value in full.
    const std::string file = riffWave(wavChunk("fmt ", pcmFormatBody(1, 22050, 16))) + "data" +
                             littleEndian32(0xFFFFFFFF) + sampleBytes(8);
    std::string reason;
    EXPECT_FALSE(parse(file, reason).has_value());
    EXPECT_EQ(reason, "file's \"data\" chunk declares 4294967295 bytes but only 8 follow");
}

}  // namespace
}  // namespace vantrel::audio
