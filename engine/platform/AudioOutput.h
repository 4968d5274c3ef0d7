#pragma once
// Audio output of one world: the master volume and a small tone mixer on an SDL audio device.
//
// The device opens only in windowed runs (Input opens it with the first window event); headless runs keep the
// volume and play nothing. The volume scales everything the mixer plays.

#include <atomic>
#include <cstdint>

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

    // Opens the SDL audio device; false (with a warning) when there is none. Idempotent.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }

    // Plays a short sine tone (`frequency` in Hz, `seconds`, `gain` in [0, 1]); nothing when the device is closed.
    void PlayTone(float frequency, float seconds, float gain);

    // ---- static facade on the current world ----
    static float MasterVolume();
    static void SetMaster(float volume);

    // Audio thread entry (SDL callback); public only so the .cpp's C callback can reach it.
    void Mix(float* out, int frames);

private:
    struct Voice {
        int remaining = 0;  // frames left; written under the device lock
        float phase = 0;
        float step = 0;
        float gain = 0;
    };
    std::atomic<float> volume_{1.0f};
    uint32_t device_ = 0;
    int sampleRate_ = 48000;
    bool triedOpen_ = false;
    Voice voices_[8];
};

}  // namespace engine
