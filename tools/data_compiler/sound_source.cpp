/*
 * Turns a <sound> XML source into the bytes of a mono 16-bit WAV file. compileSoundSource reads
 * the rate and length from the root. Each <tone> child becomes one Tone, and readNotes turns each
 * <notes> child into one Tone per sounded note. readVoice supplies the wave and envelope settings
 * that both kinds share, and readRange adds a bounds check to ElementReader::number. Every Tone is
 * then added into a double mix buffer, any sample beyond full scale is refused, and the quantised
 * samples go to wavFile. A single Noise generator serves all tones in order, so a noise tone's
 * samples depend on the noise tones rendered before it.
 */
#include "data_compiler/sound_source.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "data_compiler/byte_writer.h"

namespace quillmere::data {
namespace {

enum class Wave { sine, square, triangle, saw, noise };

struct Tone {
    Wave wave = Wave::sine;
    double from = 440.0;  // Hz
    double to = 440.0;
    double start = 0.0;  // seconds
    double length = 0.0;
    double volume = 0.5;
    double attack = 0.005;
    double release = 0.02;
    double decay = 0.0;  // seconds for a fall by e; 0 holds the level
};

// The noise of every sound starts from the same seed, so builds are repeatable.
class Noise {
  public:
    // A 32-bit linear congruential step; unsigned arithmetic wraps modulo 2^32. The top 24 bits (0
    // to 2^24-1) are divided by 2^23 and shifted down by 1, giving a value in [-1, 1). For
    // example, 2^23 maps to 0.0.
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

  private:
    // A fixed seed; compileSoundSource makes a fresh Noise on each call, so each build starts from
    // here.
    std::uint32_t state_ = 22695477u;
};

double waveValue(Wave wave, double phase, Noise& noise) {
    // Only the fractional part of the phase matters, so the phase can keep growing across a tone.
    // For example, 3.25 gives a turn of 0.25.
    const double turn = phase - std::floor(phase);
    switch (wave) {
        case Wave::sine:
            return std::sin(2.0 * std::numbers::pi * turn);
        case Wave::square:
            return turn < 0.5 ? 1.0 : -1.0;
        case Wave::triangle:
            // Rises from -1 at turn 0 to 1 at turn 0.5, then falls back, passing 0 at turns 0.25
            // and 0.75.
            return turn < 0.5 ? 4.0 * turn - 1.0 : 3.0 - 4.0 * turn;
        case Wave::saw:
            return 2.0 * turn - 1.0;
        case Wave::noise:
            // Noise ignores the phase and advances the shared generator once per sample.
            return noise.next();
    }
    return 0.0;
}

Wave readWave(const ElementReader& reader) {
    // An absent "wave" means sine. Names match exactly and are case-sensitive.
    const std::string wave = reader.text("wave").value_or("sine");
    const std::pair<const char*, Wave> waves[] = {{"sine", Wave::sine},
                                                  {"square", Wave::square},
                                                  {"triangle", Wave::triangle},
                                                  {"saw", Wave::saw},
                                                  {"noise", Wave::noise}};
    for (const auto& [name, value] : waves) {
        if (wave == name) {
            return value;
        }
    }
    // fail is [[noreturn]], so control never leaves the function without a value.
    reader.fail("a wave is sine, square, triangle, saw or noise, not \"" + wave + "\"");
}

double readRange(const ElementReader& reader, const char* name, double min, double max,
                 double fallback) {
    // The fallback passes the same range check as a written value, so a fallback outside [min,
    // max] is refused as if it had been written.
    const double value = reader.number(name, fallback);
    if (value < min || value > max) {
        reader.fail("\"" + std::string(name) + "\" must lie in " + std::to_string(min) + ".." +
                    std::to_string(max));
    }
    return value;
}

// The envelope and wave settings shared by <tone> and <notes>.
Tone readVoice(const ElementReader& reader) {
    // Only the wave, start, volume and envelope are read here. from, to and length keep their Tone
    // defaults until the caller sets them.
    Tone tone;
    tone.wave = readWave(reader);
    tone.start = readRange(reader, "start", 0.0, 600.0, 0.0);
    tone.volume = readRange(reader, "volume", 0.0, 1.0, tone.volume);
    tone.attack = readRange(reader, "attack", 0.0, 60.0, tone.attack);
    tone.release = readRange(reader, "release", 0.0, 60.0, tone.release);
    tone.decay = readRange(reader, "decay", 0.0, 60.0, tone.decay);
    return tone;
}

// "C4", "F#3", "Bb5": the pitch in Hz; none for anything else.
std::optional<double> notePitch(const std::string& name) {
    // Semitones above C, indexed by the letter minus 'A'.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int semitone = steps[name[0] - 'A'];
    std::size_t at = 1;
    // '#' raises the note a semitone and 'b' lowers it, so Cb4 is semitone -1 and lands on B3.
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one octave digit from 0 to 8 must end the name, so "C10" and "C" are refused.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        return std::nullopt;
    }
    // MIDI numbering: A4 gives (4+1)*12+9 = 69, which is 440 Hz. C4 gives 60, which is about
    // 261.63 Hz.
    const int midi = (name[at] - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void readNotes(const ElementReader& reader, std::vector<Tone>& tones) {
    const Tone voice = readVoice(reader);
    // The length in seconds of one beat.
    const double beat = readRange(reader, "beat", 0.01, 10.0, 0.25);
    const char* text = reader.element().GetText();
    // An element with no text gives an empty stream and so no notes.
    std::istringstream words(text != nullptr ? text : "");
    // Time in seconds for the next word, starting at the element's "start".
    double at = voice.start;
    std::string word;
    while (words >> word) {
        const std::size_t colon = word.find(':');
        double beats = 1.0;
        if (colon != std::string::npos) {
            try {
                std::size_t used = 0;
                // stod throws on an empty or out-of-range number. Together with the check below,
                // "G4:2x", "G4:" and "G4:0" all end in the catch and are refused with the word.
                beats = std::stod(word.substr(colon + 1), &used);
                if (used != word.size() - colon - 1 || beats <= 0.0 || beats > 64.0) {
                    throw std::invalid_argument("beats");
                }
            } catch (const std::exception&) {
                reader.fail("\"" + word + "\": the beats after \":\" are a number above 0");
            }
        }
        // Without a colon, npos makes this the whole word.
        const std::string name = word.substr(0, colon);
        // A rest produces no Tone but still moves time on below.
        if (name != "-") {
            const auto pitch = notePitch(name);
            if (!pitch) {
                reader.fail("\"" + name + "\" is not a note such as C4, F#3 or Bb5, nor a rest -");
            }
            Tone tone = voice;
            // A note holds a single pitch, with no glide.
            tone.from = tone.to = *pitch;
            tone.start = at;
            tone.length = beats * beat;
            tones.push_back(tone);
        }
        // With beat 0.25, "C4 E4 G4:2 - C5" starts at 0, 0.25 and 0.5, rests from 1.0, and starts
        // C5 at 1.25.
        at += beats * beat;
    }
}

std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples, std::uint32_t rate) {
    // Two bytes per 16-bit sample.
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    ByteWriter out;
    // WAV fields are little-endian, so the low byte is written first.
    auto le16 = [&out](std::uint16_t value) {
        out.u8(static_cast<std::uint8_t>(value));
        out.u8(static_cast<std::uint8_t>(value >> 8));
    };
    auto le32 = [&le16](std::uint32_t value) {
        le16(static_cast<std::uint16_t>(value));
        le16(static_cast<std::uint16_t>(value >> 16));
    };
    out.raw("RIFF");
    // The RIFF size excludes its own 8-byte header: "WAVE" (4) + fmt chunk (8+16) + data header
    // (8) = 36, plus the samples.
    le32(36 + dataSize);
    out.raw("WAVEfmt ");
    le32(16);
    le16(1);  // integer PCM
    le16(1);  // mono
    le32(rate);
    // The byte rate is rate times the 2-byte block of one 16-bit channel.
    le32(rate * 2);
    le16(2);
    le16(16);
    out.raw("data");
    le32(dataSize);
    for (std::int16_t sample : samples) {
        // The unsigned cast keeps the two's-complement bits of negative samples.
        le16(static_cast<std::uint16_t>(sample));
    }
    return out.take();
}

}  // namespace

std::vector<std::uint8_t> compileSoundSource(const SourceDocument& source) {
    const TiXmlElement& root = source.root("sound");
    // The root takes only "rate" and "length"; any other attribute is refused.
    const ElementReader header(source, root, {"rate", "length"});
    const auto rate = static_cast<std::uint32_t>(header.integer("rate", 8000, 48000, 22050));
    // A missing length is reported as missing rather than as the 0.0 fallback falling out of
    // range.
    header.requireText("length");
    const double length = readRange(header, "length", 0.001, 120.0, 0.0);

    std::vector<Tone> tones;
    for (const TiXmlElement& element : ChildElements(root)) {
        if (element.ValueStr() == "tone") {
            const ElementReader reader(
                source, element,
                {"wave", "from", "to", "start", "length", "volume", "attack", "release", "decay"});
            Tone tone = readVoice(reader);
            tone.from = readRange(reader, "from", 1.0, 20000.0, tone.from);
            // to defaults to the from just read, so a tone without "to" holds its pitch.
            tone.to = readRange(reader, "to", 1.0, 20000.0, tone.from);
            // By default a tone lasts to the end of the sound. If it starts within 0.001 s of the
            // end, the fallback falls below the minimum and is refused.
            tone.length = readRange(reader, "length", 0.001, 600.0, length - tone.start);
            tones.push_back(tone);
        } else if (element.ValueStr() == "notes") {
            readNotes(
                ElementReader(source, element,
                              {"wave", "start", "beat", "volume", "attack", "release", "decay"}),
                tones);
        } else {
            source.fail(element, "unknown element <" + element.ValueStr() + "> (tone, notes)");
        }
    }

    // The total number of samples; for example, 0.3 s at 22050 gives 6615.
    const auto count = static_cast<std::size_t>(std::lround(length * rate));
    std::vector<double> mix(count, 0.0);
    Noise noise;
    for (const Tone& tone : tones) {
        const auto first = static_cast<std::size_t>(std::lround(tone.start * rate));
        // Clamping to count cuts tones that run past the end. A tone starting after the end has
        // first >= last and adds nothing.
        const auto last = std::min(
            count, static_cast<std::size_t>(std::lround((tone.start + tone.length) * rate)));
        // The phase restarts at 0 for each tone.
        double phase = 0.0;
        for (std::size_t i = first; i < last; ++i) {
            const double t = static_cast<double>(i - first) / rate;
            const double left = tone.length - t;
            double level = tone.volume;
            // A linear rise from 0 to full volume over the attack.
            if (tone.attack > 0.0 && t < tone.attack) {
                level *= t / tone.attack;
            }
            // A linear fall to 0 at the tone's end. It multiplies with the attack, so both apply
            // on a tone shorter than the two together.
            if (tone.release > 0.0 && left < tone.release) {
                level *= left / tone.release;
            }
            if (tone.decay > 0.0) {
                // The level falls by a factor of e every decay seconds.
                level *= std::exp(-t / tone.decay);
            }
            // The pitch moves linearly from from to to over the tone.
            const double pitch = tone.from + (tone.to - tone.from) * (t / tone.length);
            mix[i] += level * waveValue(tone.wave, phase, noise);
            // The phase is kept in cycles, so a glide stays continuous. For example, 440 Hz at
            // 22050 adds about 0.02 per sample.
            phase += pitch / rate;
        }
    }

    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A sum beyond full scale is refused with its time in seconds rather than clipped.
        if (std::abs(mix[i]) > 1.0) {
            header.fail("the voices add up beyond full scale at " +
                        std::to_string(static_cast<double>(i) / rate) + " s: lower their volumes");
        }
        // Full scale ±1.0 maps to ±32767.
        samples[i] = static_cast<std::int16_t>(std::lround(mix[i] * 32767.0));
    }
    return wavFile(samples, rate);
}

}  // namespace quillmere::data
