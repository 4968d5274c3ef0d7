#include "engine/platform/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"
#include "engine/platform/Input.h"

namespace engine {

namespace {
void AudioCallback(void* user, Uint8* stream, int bytes) {
    // A frame is two floats, 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    static_cast<AudioOutput*>(user)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

AudioOutput::~AudioOutput() { Close(); }

void AudioOutput::SetMasterVolume(float volume) {
    // NaN would pass through clamp unchanged, so any non-finite value becomes full volume instead.
    volume_.store(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f, std::memory_order_relaxed);
}

bool AudioOutput::Open(const std::string& soundsFolder) {
    if (device_ != 0) return true;
    if (triedOpen_ || offline_) return false;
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
    LoadSounds(soundsFolder);
    mixer_ = SoundMixer(have.freq);
    mixer_.SetMasterVolume(masterVolume());
    device_ = id;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

bool AudioOutput::OpenOffline(const std::string& soundsFolder) {
    if (device_ != 0) return false;
    if (offline_) return true;
    LoadSounds(soundsFolder);
    mixer_ = SoundMixer(48000);
    meter_ = MixMeter(48000);
    scratch_.assign(2 * 48000, 0.0f);
    offline_ = true;
    return true;
}

void AudioOutput::Render(double seconds) {
    if (!offline_ || !(seconds > 0)) return;
    owedFrames_ += seconds * 48000.0;
    while (owedFrames_ >= 1.0) {
        const int frames = std::min({static_cast<int>(owedFrames_), meter_.FramesToSecondEnd(), 48000});
        const int64_t limitedBefore = mixer_.limitedFrames();
        Mix(scratch_.data(), frames);
        meter_.Add(scratch_.data(), frames, mixer_.limitedFrames() - limitedBefore);
        owedFrames_ -= frames;
    }
}

void AudioOutput::LoadSounds(const std::string& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        Log::Warning("Audio: no sounds in " + folder + ": " + ec.message());
        return;
    }
    for (const auto& entry : it) {
        // The comparison is case-sensitive: "hit.WAV" is skipped.
        if (entry.path().extension() != ".wav") continue;
        auto clip = std::make_unique<SoundClip>();
        std::string error;
        if (!LoadWav(entry.path().string(), *clip, error)) {
            Log::Warning("Audio: " + error);
            continue;
        }
        clips_[entry.path().stem().string()] = std::move(clip);
    }
}

void AudioOutput::Close() {
    if (device_ == 0) return;
    // SDL lets a running callback finish before this returns, so the mixer and clips can be
    // destroyed afterwards.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SoundClip* AudioOutput::Clip(const std::string& name) const {
    if (!isOpen()) return nullptr;
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

void AudioOutput::Play(const SoundClip* clip, float gain, float pitch) {
    if (!isOpen() || !clip) return;
    if (device_ != 0) SDL_LockAudioDevice(device_);
    mixer_.Play(clip, gain, pitch);
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void AudioOutput::SetLoop(int channel, const SoundClip* clip, float gain, float pitch) {
    if (!isOpen()) return;
    if (device_ != 0) SDL_LockAudioDevice(device_);
    mixer_.SetLoop(channel, clip, gain, pitch);
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void AudioOutput::StopAll() {
    if (!isOpen()) return;
    if (device_ != 0) SDL_LockAudioDevice(device_);
    mixer_.StopAll();
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void AudioOutput::Mix(float* out, int frames) {
    mixer_.SetMasterVolume(volume_.load(std::memory_order_relaxed));
    mixer_.Mix(out, frames);
}

AudioOutput& AudioOutput::Current() { return WorldBase::Current().GetSystem<Input>().audio(); }
float AudioOutput::MasterVolume() { return Current().masterVolume(); }
void AudioOutput::SetMaster(float volume) { Current().SetMasterVolume(volume); }

}  // namespace engine
