/*
 * Plays generated WAV files through the audio system and checks what reaches OpenAL. For files
 * that load, the buffer bound to the voice's OpenAL source must hold the file's channels, bits,
 * rate and data size, and nothing may be logged. For files that fail, an error naming the file and
 * the reason is logged, and the source still reports playing but has no voice. A second play of
 * the same name logs nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/audio_system.h"
#include "audio_test_fixture.h"
#include "wav_writer.h"

namespace vantrel::audio {
namespace {

using namespace vantrel::test;

class SoundFileTest : public AudioTest {
  protected:
    // OpenAL's own record of a buffer, as read back by bufferOf.
    struct Buffer {
        ALint channels = 0;
        ALint bits = 0;
        ALint frequency = 0;
        ALint size = 0;
    };

    // What OpenAL holds for the sound of a playing source.
    Buffer bufferOf(const AudioSource& source) const {
        ALint name = 0;
        // The buffer name comes from the voice's AL_BUFFER, and the four properties are then read
        // from that buffer.
        alGetSourcei(voiceOf(source), AL_BUFFER, &name);
        Buffer buffer;
        alGetBufferi(name, AL_CHANNELS, &buffer.channels);
        alGetBufferi(name, AL_BITS, &buffer.bits);
        alGetBufferi(name, AL_FREQUENCY, &buffer.frequency);
        alGetBufferi(name, AL_SIZE, &buffer.size);
        return buffer;
    }

    // Plays the file and answers the log it left.
    std::string playLogging(const std::string& name, std::shared_ptr<AudioSource>& source) {
        // Capture wraps only the play call, so the log holds just this file's load. source is an
        // out-parameter so the caller gets both the source and the log.
        testing::internal::CaptureStderr();
        source = play(name);
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(SoundFileTest, EachFormatIsUploadedAsItIs) {
    struct Case {
        std::string file;
        Buffer expected;
    };
    // The expected size is frames times channels times bytes per sample: 100 stereo 16-bit frames
    // give 100 × 2 × 2 = 400. The last file has an 18-byte fmt chunk and a LIST chunk before the
    // data, yet the buffer holds only the 400 data bytes.
    const Case cases[] = {
        {simpleWav(1, 8, 100, 11025), {1, 8, 11025, 100}},
        {simpleWav(1, 16, 100), {1, 16, 22050, 200}},
        {simpleWav(2, 8, 100), {2, 8, 22050, 200}},
        {simpleWav(2, 16, 100, 44100), {2, 16, 44100, 400}},
        {riffWave(wavChunk("fmt ", pcmFormatBody(2, 22050, 16, 1, littleEndian16(0))) +
                  wavChunk("LIST", "INFOxyz") + wavChunk("data", sampleBytes(400))),
         {2, 16, 22050, 400}},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case is written under its own name, so no two cases share a file.
        const std::string name = "audio/sfx/case" + std::to_string(index++) + ".wav";
        SCOPED_TRACE(name);
        writeDataFile(name, c.file);
        std::shared_ptr<AudioSource> source;
        EXPECT_EQ(playLogging(name, source), "");
        const Buffer buffer = bufferOf(*source);
        EXPECT_EQ(buffer.channels, c.expected.channels);
        EXPECT_EQ(buffer.bits, c.expected.bits);
        EXPECT_EQ(buffer.frequency, c.expected.frequency);
        EXPECT_EQ(buffer.size, c.expected.size);
    }
}

TEST_F(SoundFileTest, ABadOrMissingFileIsLoggedOnceAndPlaysNothing) {
    struct Case {
        std::string name;
        std::string file;  // empty: not written
        std::string logged;
    };
    // whole is the 44-byte header plus 100 mono 16-bit frames of 200 bytes, 244 bytes in all.
    const std::string whole = simpleWav(1, 16, 100);
    // Dropping 50 bytes leaves 150 of the 200 data bytes. The first 30 bytes end inside the fmt
    // chunk, whose body starts at byte 20, so only the start of that message is matched.
    const Case cases[] = {
        {"audio/sfx/missing.wav", "", "audio/sfx/missing.wav: file not found"},
        {"audio/sfx/truncated.wav", whole.substr(0, whole.size() - 50),
         "audio/sfx/truncated.wav: file's \"data\" chunk declares 200 bytes but only 150 follow"},
        {"audio/sfx/deep.wav",
         riffWave(wavChunk("fmt ", pcmFormatBody(2, 48000, 24)) +
                  wavChunk("data", sampleBytes(600))),
         "audio/sfx/deep.wav: file has 24 bits per sample; only 8 and 16 are supported"},
        {"audio/sfx/header.wav", whole.substr(0, 30), "audio/sfx/header.wav: file's \"fmt \""},
        {"audio/sfx/text.wav", "just some text", "audio/sfx/text.wav: file is not a RIFF file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.file.empty()) {
            writeDataFile(c.name, c.file);
        }
        std::shared_ptr<AudioSource> source;
        const std::string log = playLogging(c.name, source);
        EXPECT_NE(log.find("[ERROR"), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // A failed load leaves the source reporting playing, only without a voice.
        EXPECT_EQ(source->getState(), AudioSourceState::playing);
        EXPECT_FALSE(hasVoice(*source));

        EXPECT_EQ(playLogging(c.name, source), "") << "the failure is cached";
        EXPECT_FALSE(hasVoice(*source));
    }
}

TEST_F(SoundFileTest, AnEmptyFileIsNotARiffFile) {
    // A zero-byte file gets the same reason as text that is not RIFF.
    writeDataFile("audio/sfx/zero.wav", "");
    std::shared_ptr<AudioSource> source;
    const std::string log = playLogging("audio/sfx/zero.wav", source);
    EXPECT_NE(log.find("audio/sfx/zero.wav: file is not a RIFF file"), std::string::npos) << log;
    EXPECT_FALSE(hasVoice(*source));
}

}  // namespace
}  // namespace vantrel::audio
