#pragma once
// A sound held in memory: mono float samples at their own rate, read from a PCM WAV file.

#include <string>
#include <vector>

namespace engine {

struct SoundClip {
    std::vector<float> samples;  // mono, in [-1, 1]
    int sampleRate = 0;          // samples per second
    float peak = 0;              // the largest |sample|, for loudness decisions

    float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

// Reads a PCM WAV file (8 or 16 bits, mono or stereo; stereo is mixed down). On failure returns false and sets
// `error` to a sentence naming the file and what is wrong with it.
bool LoadWav(const std::string& path, SoundClip& out, std::string& error);
// The same from bytes already in memory; `name` only labels the error.
bool ParseWav(const std::string& bytes, const std::string& name, SoundClip& out, std::string& error);

}  // namespace engine
