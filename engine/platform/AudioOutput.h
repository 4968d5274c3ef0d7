#pragma once
// Audio output of one world: the master volume and the sound mixer on an SDL audio device.
//
// The device opens only in windowed runs (Input opens it with the first window event), and only then are the
// sounds of `<assets>/sounds/*.wav` read; headless runs keep the volume, read nothing and play nothing, so a
// sound asked for there costs one test of a flag. The volume scales everything the mixer plays.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/MixMeter.h"
#include "engine/platform/SoundMixer.h"

namespace engine {

class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Master volume in [0, 1] (values outside are clamped). Default 1.
    float masterVolume() const { return volume_.load(std::memory_order_relaxed); }
    void SetMasterVolume(float volume);

    // Opens the SDL audio device and reads the sounds of `soundsFolder`; false (with a warning) when there is no
    // device. Idempotent.
    bool Open(const std::string& soundsFolder);
    void Close();
    // Open without a device: the sounds are read and mixed only when Render asks, into a meter (a headless run's
    // mix, measured). Idempotent; false when a device is open.
    bool OpenOffline(const std::string& soundsFolder);
    // Offline: mixes `seconds` of output into the meter (nothing otherwise).
    void Render(double seconds);
    const MixMeter& meter() const { return meter_; }
    bool isOpen() const { return device_ != 0 || offline_; }

    // The sound named `name` (its file name without ".wav"), or nullptr when closed or unknown.
    const SoundClip* Clip(const std::string& name) const;
    // Plays `clip` once (see SoundMixer for the voice cap); nothing when closed.
    void Play(const SoundClip* clip, float gain, float pitch = 1.0f);
    // Sets a looping channel (0 .. SoundMixer::kLoopChannels - 1); nullptr stops it. Nothing when closed.
    void SetLoop(int channel, const SoundClip* clip, float gain, float pitch = 1.0f);
    void StopAll();

    // ---- static facade on the current world ----
    static float MasterVolume();
    static void SetMaster(float volume);
    // The current world's audio output (headless worlds have one too; it stays closed).
    static AudioOutput& Current();

    // Audio thread entry (SDL callback); public only so the .cpp's C callback can reach it.
    void Mix(float* out, int frames);

private:
    void LoadSounds(const std::string& folder);

    std::atomic<float> volume_{1.0f};
    uint32_t device_ = 0;
    bool offline_ = false;
    double owedFrames_ = 0;  // offline: output time not yet rendered, in frames
    std::vector<float> scratch_;
    MixMeter meter_;
    bool triedOpen_ = false;
    SoundMixer mixer_;
    std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> clips_;
};

}  // namespace engine
