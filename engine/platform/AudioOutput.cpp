#include "engine/platform/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"
#include "engine/platform/Input.h"

namespace engine {

namespace {
void AudioCallback(void* user, Uint8* stream, int bytes) {
    static_cast<AudioOutput*>(user)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

AudioOutput::~AudioOutput() { Close(); }

void AudioOutput::SetMasterVolume(float volume) {
    volume_.store(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f, std::memory_order_relaxed);
}

bool AudioOutput::Open() {
    if (device_ != 0) return true;
    if (triedOpen_) return false;
    triedOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio output: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        Log::Warning(std::string("Audio: could not open an audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = id;
    sampleRate_ = have.freq;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void AudioOutput::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::PlayTone(float frequency, float seconds, float gain) {
    if (device_ == 0 || !(frequency > 0) || !(seconds > 0)) return;
    SDL_LockAudioDevice(device_);
    Voice* voice = &voices_[0];
    for (Voice& v : voices_) {
        if (v.remaining <= 0) {
            voice = &v;
            break;
        }
    }
    voice->remaining = static_cast<int>(seconds * static_cast<float>(sampleRate_));
    voice->phase = 0;
    voice->step = 2.0f * 3.14159265f * frequency / static_cast<float>(sampleRate_);
    voice->gain = std::clamp(gain, 0.0f, 1.0f);
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::Mix(float* out, int frames) {
    const float master = volume_.load(std::memory_order_relaxed);
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices_) {
        const int n = std::min(frames, v.remaining);
        for (int i = 0; i < n; ++i) {
            const float s = std::sin(v.phase) * v.gain * master;
            out[2 * i] += s;
            out[2 * i + 1] += s;
            v.phase += v.step;
        }
        v.phase = std::fmod(v.phase, 2.0f * 3.14159265f);
        v.remaining -= n;
    }
}

float AudioOutput::MasterVolume() { return WorldBase::Current().GetSystem<Input>().audio().masterVolume(); }
void AudioOutput::SetMaster(float volume) {
    WorldBase::Current().GetSystem<Input>().audio().SetMasterVolume(volume);
}

}  // namespace engine
