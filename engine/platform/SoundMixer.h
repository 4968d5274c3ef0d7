#pragma once
// The game's mixer: a fixed number of one-shot voices, a few looping channels (music, engine hum), the master
// volume and a limiter. It knows nothing of SDL: AudioOutput feeds its Mix to the audio device, and tests call
// Mix directly.
//
// Rules:
//  1. At most kMaxVoices one-shots sound at once. When all are busy, a new sound takes the place of the quietest
//     one (its gain times the part of it still to play) if it is louder; otherwise it is dropped. A horde that
//     dies by dozens a second thus keeps its loudest sounds, and costs a bounded amount of mixing.
//  2. Looping channels sit outside that cap and play until changed.
//  3. The sum passes a limiter: instant attack, slow release, ceiling kCeiling, so the output never clips.
// Clips are borrowed: they must outlive every voice that plays them (AudioOutput keeps its clips for its life).
// Not thread-safe: the caller serialises Play/SetLoop with Mix (AudioOutput holds the device lock).

#include <array>
#include <cstdint>

#include "engine/platform/SoundClip.h"

namespace engine {

class SoundMixer {
public:
    static constexpr int kMaxVoices = 16;
    static constexpr int kLoopChannels = 6;
    static constexpr float kCeiling = 0.97f;

    explicit SoundMixer(int outputRate = 48000) : outputRate_(outputRate) {}

    // Starts `clip` once at `gain` (0..1) and `pitch` (1 plays at its own speed). False when it was dropped.
    bool Play(const SoundClip* clip, float gain, float pitch = 1.0f, float pan = 0.0f);
    // Sets looping channel `channel` to `clip` (nullptr stops it); a channel already on that clip keeps its place
    // and only takes the new gain and pitch, so the engine hum can follow the car every frame without restarting.
    void SetLoop(int channel, const SoundClip* clip, float gain, float pitch = 1.0f);
    void StopAll();

    // Master volume in [0, 1]; 0 mutes. Applied before the limiter.
    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }

    // Fills `frames` interleaved stereo frames.
    void Mix(float* stereo, int frames);

    int activeVoices() const;
    const SoundClip* voiceClip(int i) const { return voices_[static_cast<size_t>(i)].clip; }
    float limiterGain() const { return limiterGain_; }
    // Output frames the limiter has turned down since the mixer was made.
    int64_t limitedFrames() const { return limitedFrames_; }

private:
    struct Voice {
        const SoundClip* clip = nullptr;
        double position = 0;  // in clip samples
        double step = 0;      // clip samples per output frame
        float gain = 0;
        float left = 1, right = 1;
        bool loop = false;
    };
    static float Loudness(const Voice& v);
    static float Sample(const SoundClip& clip, double position);
    void Start(Voice& v, const SoundClip* clip, float gain, float pitch, float pan, bool loop);

    int outputRate_;
    float master_ = 1.0f;
    float limiterGain_ = 1.0f;
    int64_t limitedFrames_ = 0;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<Voice, kLoopChannels> loops_{};
};

}  // namespace engine
