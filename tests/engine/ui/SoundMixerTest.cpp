// The mixer: the voice cap keeps the loudest sounds, loops follow without restarting, the master volume and the
// limiter shape the sum, and WAV files are read or refused with a reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/platform/SoundClip.h"
#include "engine/platform/SoundMixer.h"

using namespace engine;

namespace {

// Feeds synthetic clips to the mixer and measures the blocks it returns, then feeds hand-built WAV
// bytes to the parser. The clips are made so that the output gives the answer: a square wave's
// peak equals its level times the gain, and a ramp's value tells the play position. They run at
// the mixer's own rate, so at normal pitch one output frame uses one sample. Mixing is what moves
// time on, so voices age and end only through MixFrames. Play and SetLoop are handed the clip's
// address, and each clip here outlives its mixing.
constexpr int kRate = 48000;

// A clip of `seconds` of a square wave at full scale times `level`, at the output rate (step 1 per frame).
SoundClip Square(float level, float seconds = 1.0f) {
    SoundClip c;
    c.sampleRate = kRate;
    c.samples.resize(static_cast<size_t>(seconds * kRate));
    // The sign flips every 50 samples and each sample has the full magnitude, so even a short
    // block peaks at exactly the level.
    for (size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = (i / 50) % 2 ? level : -level;
    // Set by hand, since this clip does not come from ParseWav, which works the peak out itself.
    c.peak = level;
    return c;
}

// Returns interleaved stereo, two floats a frame, so frame f starts at index 2 * f. Each call
// carries on where the last one stopped.
std::vector<float> MixFrames(SoundMixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(2 * frames));
    m.Mix(out.data(), frames);
    return out;
}

float Peak(const std::vector<float>& v) {
    float p = 0;
    for (float s : v) p = std::max(p, std::fabs(s));
    return p;
}

TEST(SoundMixerTest, AFullMixerKeepsTheLoudestSounds) {
    SoundMixer m(kRate);
    const SoundClip clip = Square(1.0f);
    for (int i = 0; i < SoundMixer::kMaxVoices; ++i) ASSERT_TRUE(m.Play(&clip, 0.5f));
    EXPECT_EQ(m.activeVoices(), SoundMixer::kMaxVoices);

    EXPECT_FALSE(m.Play(&clip, 0.2f)) << "a quieter sound than every playing one is dropped";
    EXPECT_FALSE(m.Play(&clip, 0.5f)) << "an equal one too: playing sounds are not cut for a tie";
    EXPECT_TRUE(m.Play(&clip, 0.9f)) << "a louder one takes the quietest voice";
    EXPECT_EQ(m.activeVoices(), SoundMixer::kMaxVoices) << "the cap holds";

    // Half-way through, the old voices have half their loudness left: a fresh sound at 0.3 now outweighs them.
    MixFrames(m, kRate / 2 + 100);
    // 24100 of 48000 frames are played, so a voice started at 0.5 now weighs about 0.5 * 0.498 =
    // 0.249, less than 0.3.
    EXPECT_TRUE(m.Play(&clip, 0.3f));
}

TEST(SoundMixerTest, AOneShotEndsAndFreesItsVoice) {
    SoundMixer m(kRate);
    // 0.01 s at 48000 Hz is 480 samples: 479 frames leave the voice with one to play, and two more
    // finish it.
    const SoundClip clip = Square(0.5f, 0.01f);
    ASSERT_TRUE(m.Play(&clip, 1.0f));
    MixFrames(m, 479);
    EXPECT_EQ(m.activeVoices(), 1);
    MixFrames(m, 2);
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(SoundMixerTest, TheLimiterNeverLetsTheSumClipAndLeavesQuietSoundsAlone) {
    SoundMixer m(kRate);
    const SoundClip loud = Square(1.0f);
    // The copies start together and are in phase, so unlimited their sum would peak at kMaxVoices.
    for (int i = 0; i < SoundMixer::kMaxVoices; ++i) m.Play(&loud, 1.0f);
    for (int block = 0; block < 20; ++block) {
        const auto out = MixFrames(m, 512);
        // The first block is checked too, so the limiter has to hold the peak at once and not only
        // after settling.
        EXPECT_LE(Peak(out), SoundMixer::kCeiling + 1e-6f) << "block " << block;
        EXPECT_GT(Peak(out), 0.9f) << "limited, not silenced";
    }

    SoundMixer quiet(kRate);
    const SoundClip soft = Square(0.25f);
    quiet.Play(&soft, 1.0f);
    const auto out = MixFrames(quiet, 512);
    EXPECT_FLOAT_EQ(Peak(out), 0.25f) << "below the ceiling the sound passes unchanged";
    EXPECT_FLOAT_EQ(quiet.limiterGain(), 1.0f);
}

TEST(SoundMixerTest, MasterVolumeScalesAndZeroMutes) {
    const SoundClip clip = Square(0.5f);
    struct Case {
        float volume;
        float expectedPeak;
    };
    // Volumes are held to 0..1: -3 mutes like 0, and 7 plays like 1. A new mixer for each case
    // keeps limiter and voice state from carrying over.
    for (const Case c : {Case{1.0f, 0.5f}, Case{0.5f, 0.25f}, Case{0.0f, 0.0f}, Case{-3.0f, 0.0f}, Case{7.0f, 0.5f}}) {
        SoundMixer m(kRate);
        m.SetMasterVolume(c.volume);
        m.Play(&clip, 1.0f);
        EXPECT_FLOAT_EQ(Peak(MixFrames(m, 256)), c.expectedPeak) << "volume " << c.volume;
    }
}

TEST(SoundMixerTest, ALoopFollowsItsGainAndPitchWithoutRestarting) {
    SoundMixer m(kRate);
    SoundClip ramp;
    ramp.sampleRate = kRate;
    // Sample i holds i / 2000, so multiplying an output value by 2000 gives the position it was
    // read from.
    for (int i = 0; i < 1000; ++i) ramp.samples.push_back(static_cast<float>(i) / 2000.0f);
    ramp.peak = 0.5f;

    m.SetLoop(0, &ramp, 1.0f);
    auto out = MixFrames(m, 300);
    EXPECT_NEAR(out[2 * 299], 299 / 2000.0f, 1e-5f);
    m.SetLoop(0, &ramp, 1.0f, 2.0f);  // same clip: keeps its place, plays twice as fast
    out = MixFrames(m, 2);
    EXPECT_NEAR(out[0], 300 / 2000.0f, 1e-5f) << "did not restart";
    EXPECT_NEAR(out[2], 302 / 2000.0f, 1e-5f) << "twice the speed";
    EXPECT_EQ(m.activeVoices(), 0) << "loops sit outside the one-shot voices";

    MixFrames(m, 400);  // past the end: wraps around
    // The position was 304 after the two fast frames; 400 more at double speed reach 1104, which
    // wraps to about 104 in the 1000-sample clip.
    out = MixFrames(m, 1);
    EXPECT_LT(out[0], 0.5f);
    EXPECT_GT(Peak(MixFrames(m, 10)), 0.0f) << "still playing after its end";

    // A null clip stops the channel at once, with no tail in the next block.
    m.SetLoop(0, nullptr, 1.0f);
    EXPECT_EQ(Peak(MixFrames(m, 10)), 0.0f);
}

TEST(SoundMixerTest, NothingIsPlayedFromAnEmptyOrSilentRequest) {
    SoundMixer m(kRate);
    SoundClip empty;
    const SoundClip clip = Square(0.5f);
    EXPECT_FALSE(m.Play(nullptr, 1.0f));
    EXPECT_FALSE(m.Play(&empty, 1.0f));
    EXPECT_FALSE(m.Play(&clip, 0.0f));
    // Every ordered comparison with NaN is false, so a plain test for a gain of zero or less would
    // let it in.
    EXPECT_FALSE(m.Play(&clip, std::nanf("")));
    EXPECT_EQ(m.activeVoices(), 0);
    // Channels count from 0, so kLoopChannels is the first index out of range; the call must
    // change nothing.
    m.SetLoop(SoundMixer::kLoopChannels, &clip, 1.0f);  // no such channel
    EXPECT_EQ(Peak(MixFrames(m, 64)), 0.0f);
}

// ---- WAV files ----

std::string Le(uint32_t v, int bytes) {
    std::string s;
    // Lowest byte first, as WAV stores numbers: Le(16384, 2) gives the bytes 00 40.
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// Builds a minimal WAV with one format chunk and one data chunk. The sizes and rates in the header
// are derived from the arguments, so a bad argument gives a file that is consistent but
// unsupported. Format 1 is plain PCM.
std::string Wav(int channels, int bits, int rate, const std::string& data, int format = 1) {
    std::string fmt = Le(static_cast<uint32_t>(format), 2) + Le(static_cast<uint32_t>(channels), 2) +
                      Le(static_cast<uint32_t>(rate), 4) + Le(static_cast<uint32_t>(rate * channels * bits / 8), 4) +
                      Le(static_cast<uint32_t>(channels * bits / 8), 2) + Le(static_cast<uint32_t>(bits), 2);
    // The 16 is the length of fmt: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    std::string body = "WAVE" + std::string("fmt ") + Le(16, 4) + fmt + "data" +
                       Le(static_cast<uint32_t>(data.size()), 4) + data;
    return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

TEST(SoundClipTest, ReadsSixteenBitStereoAsMono) {
    // Two frames: (16384, 0) and (-32768, -32768).
    const std::string data = Le(16384, 2) + Le(0, 2) + Le(0x8000, 2) + Le(0x8000, 2);
    SoundClip clip;
    std::string error;
    ASSERT_TRUE(ParseWav(Wav(2, 16, 22050, data), "two.wav", clip, error)) << error;
    EXPECT_EQ(clip.sampleRate, 22050);
    ASSERT_EQ(clip.samples.size(), 2u);
    // Channels are averaged after scaling by 32768: (0.5 + 0) / 2 = 0.25. The second frame is -1
    // in both channels, and the peak takes its magnitude, 1.
    EXPECT_FLOAT_EQ(clip.samples[0], 0.25f);
    EXPECT_FLOAT_EQ(clip.samples[1], -1.0f);
    EXPECT_FLOAT_EQ(clip.peak, 1.0f);
}

TEST(SoundClipTest, RefusesWhatItCannotReadWithAReason) {
    const std::string good = Wav(1, 16, 22050, Le(1, 2));
    std::string truncated = good;
    truncated.resize(truncated.size() - 1);  // the data chunk now claims a byte more than is there
    struct Case {
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"", "not a WAV file"},
        {"RIFF" + Le(4, 4) + "WAVX", "not a WAV file"},
        {"RIFF" + Le(4, 4) + "WAVE", "no format chunk"},
        {Wav(1, 24, 22050, Le(1, 3)), "24-bit samples"},
        {Wav(6, 16, 22050, ""), "6 channels"},
        {Wav(1, 16, 100, Le(1, 2)), "sample rate 100 Hz"},
        {Wav(1, 16, 22050, Le(1, 2), 3), "only uncompressed PCM"},
        {truncated, "runs past the end"},
    };
    for (const Case& c : cases) {
        SoundClip clip;
        std::string error;
        EXPECT_FALSE(ParseWav(c.bytes, "bad.wav", clip, error)) << c.reason;
        // The message must name the file passed in as well as the reason.
        EXPECT_NE(error.find("bad.wav: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
