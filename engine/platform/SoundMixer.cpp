#include "engine/platform/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
// Release of the limiter per output frame: back to unity gain over about a tenth of a second.
constexpr float kRelease = 0.0002f;
}  // namespace

float SoundMixer::Loudness(const Voice& v) {
    // A free voice counts as silent. One with gain 0.5 and clip peak 0.8, half played, scores 0.2.
    if (!v.clip || v.clip->samples.empty()) return 0;
    const double left = 1.0 - v.position / static_cast<double>(v.clip->samples.size());
    return v.gain * v.clip->peak * static_cast<float>(std::max(0.0, left));
}

float SoundMixer::Sample(const SoundClip& clip, double position) {
    const size_t n = clip.samples.size();
    const size_t i = static_cast<size_t>(position);
    if (i >= n) return 0;
    const float a = clip.samples[i];
    // Position 2.25 lies a quarter of the way from sample 2 to sample 3. The last sample has no
    // successor, so its value is held.
    const float b = i + 1 < n ? clip.samples[i + 1] : a;
    const float t = static_cast<float>(position - static_cast<double>(i));
    return a + (b - a) * t;
}

// Needs a non-null clip with a positive sample rate, which Play and SetLoop check first.
void SoundMixer::Start(Voice& v, const SoundClip* clip, float gain, float pitch, float pan, bool loop) {
    v.clip = clip;
    v.position = 0;
    const float p = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 8.0f) : 1.0f;
    // A 24000 Hz clip on a 48000 Hz output at pitch 1 advances 0.5 samples per frame.
    v.step = static_cast<double>(clip->sampleRate) / outputRate_ * p;
    v.gain = Clamp01(gain);
    const float pn = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Panning lowers the far side and never boosts the near one: pan 0.5 gives left 0.5 and right
    // 1.
    v.left = pn > 0 ? 1 - pn : 1;
    v.right = pn < 0 ? 1 + pn : 1;
    v.loop = loop;
}

bool SoundMixer::Play(const SoundClip* clip, float gain, float pitch, float pan) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0 || Clamp01(gain) <= 0) return false;
    Voice* target = nullptr;
    for (Voice& v : voices_) {
        if (!v.clip) {
            target = &v;
            break;
        }
    }
    if (!target) {
        Voice* quietest = &voices_[0];
        for (Voice& v : voices_) {
            if (Loudness(v) < Loudness(*quietest)) quietest = &v;
        }
        // The new sound has all of its length to play, so its score is just gain times peak. On a
        // tie the playing voice stays.
        if (Clamp01(gain) * clip->peak <= Loudness(*quietest)) return false;
        target = quietest;
    }
    Start(*target, clip, gain, pitch, pan, false);
    return true;
}

void SoundMixer::SetLoop(int channel, const SoundClip* clip, float gain, float pitch) {
    if (channel < 0 || channel >= kLoopChannels) return;
    Voice& v = loops_[static_cast<size_t>(channel)];
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) {
        v = Voice{};
        return;
    }
    if (v.clip != clip) {
        Start(v, clip, gain, pitch, 0, true);
        return;
    }
    // Position is left alone here, so a change of gain or pitch does not restart the loop.
    v.gain = Clamp01(gain);
    const float p = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 8.0f) : 1.0f;
    v.step = static_cast<double>(clip->sampleRate) / outputRate_ * p;
}

void SoundMixer::StopAll() {
    voices_.fill(Voice{});
    loops_.fill(Voice{});
}

// A non-finite volume becomes full volume, unlike a non-finite gain, which Clamp01 turns into
// silence.
void SoundMixer::SetMasterVolume(float volume) { master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f; }

int SoundMixer::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

void SoundMixer::Mix(float* stereo, int frames) {
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    auto add = [&](Voice& v) {
        if (!v.clip) return;
        const SoundClip& clip = *v.clip;
        const double length = static_cast<double>(clip.samples.size());
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.loop) {
                    v = Voice{};
                    return;
                }
                v.position = std::fmod(v.position, length);
            }
            const float s = Sample(clip, v.position) * v.gain;
            stereo[2 * i] += s * v.left;
            stereo[2 * i + 1] += s * v.right;
            v.position += v.step;
        }
    };
    for (Voice& v : voices_) add(v);
    for (Voice& v : loops_) add(v);

    for (int i = 0; i < 2 * frames; i += 2) {
        const float l = stereo[i] * master_;
        const float r = stereo[i + 1] * master_;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        if (peak * limiterGain_ > kCeiling) {
            limiterGain_ = kCeiling / peak;  // instant attack: this frame already fits
        } else {
            limiterGain_ = std::min(1.0f, limiterGain_ + kRelease);
            if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
        }
        if (limiterGain_ < 1.0f) ++limitedFrames_;
        stereo[i] = l * limiterGain_;
        stereo[i + 1] = r * limiterGain_;
    }
}

}  // namespace engine
