/*
 * Checks the sound compiler through the WAV it writes. synthesise wraps a body in a <sound>
 * element of 0.2 s by default, and samplesOf reads the data chunk back as little-endian 16-bit
 * samples at parseWav's offsets. The tests pin the header layout, a note's pitch after a rest,
 * repeatable noise, and the refusal messages by their start.
 */
#include <gtest/gtest.h>

#include "audio/wav_format.h"
#include "data_compiler/sound_source.h"
#include "tools/data_compiler/data_fixtures.h"

namespace quillmere::data {
namespace {

std::vector<std::uint8_t> synthesise(const std::string& body,
                                     const char* header = "length=\"0.2\"") {
    return compileSoundSource(
        SourceDocument("s.wav.xml", std::string("<sound ") + header + ">\n" + body + "\n</sound>"));
}

// Reads two bytes at a time and stops before a trailing odd byte.
std::vector<std::int16_t> samplesOf(const std::vector<std::uint8_t>& wav) {
    std::string reason;
    const auto layout = vantrel::audio::parseWav(wav, reason);
    EXPECT_TRUE(layout) << reason;
    std::vector<std::int16_t> samples;
    for (std::size_t i = layout->dataOffset; i + 1 < layout->dataOffset + layout->dataSize;
         i += 2) {
        samples.push_back(static_cast<std::int16_t>(wav[i] | wav[i + 1] << 8));
    }
    return samples;
}

// At 11025 Hz, 0.5 s is 5512.5 samples, written as 5513. Offset 44 is the data offset of a header
// with only the format and data chunks.
TEST(SoundSourceTest, WritesMono16BitPcmWithThePlainHeader) {
    const std::vector<std::uint8_t> wav = synthesise(
        R"(<tone wave="sine" from="440" volume="0.5"/>)", R"(rate="11025" length="0.5")");
    std::string reason;
    const auto layout = vantrel::audio::parseWav(wav, reason);
    ASSERT_TRUE(layout) << reason;
    EXPECT_EQ(layout->channels, 1);
    EXPECT_EQ(layout->bitsPerSample, 16);
    EXPECT_EQ(layout->frequency, 11025u);
    EXPECT_EQ(layout->dataOffset, 44u);
    EXPECT_EQ(layout->dataSize, 2u * 5513u);
}

TEST(SoundSourceTest, NotesSoundAtTheirPitchAndRestsAreSilent) {
    // A4 is 440 Hz: a square wave changes sign 88 times in 0.1 s.
    const std::vector<std::int16_t> samples = samplesOf(
        synthesise(R"(<notes wave="square" beat="0.1" attack="0" release="0">- A4</notes>)"));
    // 0.2 s gives 4410 samples, so the default rate is 22050 Hz and each 0.1 s beat is 2205
    // samples. Counting starts at 2206 so every compared pair lies inside the note.
    ASSERT_EQ(samples.size(), 4410u);
    int changes = 0;
    for (std::size_t i = 2206; i < samples.size(); ++i) {
        changes += (samples[i] > 0) != (samples[i - 1] > 0);
    }
    EXPECT_NEAR(changes, 88, 2);
    for (std::size_t i = 0; i < 2205; ++i) {
        ASSERT_EQ(samples[i], 0) << i;
    }
}

TEST(SoundSourceTest, SameSourceGivesTheSameBytes) {
    const std::string noise = R"(<tone wave="noise" volume="0.3" decay="0.05"/>)";
    // Noise is compared across two compiles, so its samples must not change from one run to the
    // next.
    EXPECT_EQ(synthesise(noise), synthesise(noise));
}

TEST(SoundSourceTest, RefusesEachBrokenRuleWithFileLineAndReason) {
    struct Case {
        std::string body;
        const char* header;
        std::string message;
    };
    const Case cases[] = {
        {"", "rate=\"22050\"", "s.wav.xml:1: <sound> needs the attribute \"length\""},
        {"", "length=\"0\"", "s.wav.xml:1: \"length\" must lie in"},
        {"<tone wave=\"organ\"/>", "length=\"1\"", "s.wav.xml:2: a wave is sine, square"},
        {"<tone volume=\"2\"/>", "length=\"1\"", "s.wav.xml:2: \"volume\" must lie in"},
        {"<notes>C4 H4</notes>", "length=\"1\"", "s.wav.xml:2: \"H4\" is not a note"},
        {"<notes>C4:0</notes>", "length=\"1\"", "s.wav.xml:2: \"C4:0\": the beats after"},
        {"<chord/>", "length=\"1\"", "s.wav.xml:2: unknown element <chord> (tone, notes)"},
        {"<tone wave=\"square\" volume=\"0.7\" attack=\"0\"/>\n<tone wave=\"square\" "
         "volume=\"0.7\" "
         "attack=\"0\"/>",
         "length=\"1\"", "s.wav.xml:1: the voices add up beyond full scale"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(test::refusal([&] { synthesise(c.body, c.header); }).substr(0, c.message.size()),
                  c.message)
            << c.body;
    }
}

}  // namespace
}  // namespace quillmere::data
