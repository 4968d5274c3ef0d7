/*
 * Turns PCM WAV data into mono float samples. LoadWav reads the whole file into memory and hands
 * it to ParseWav, which walks the chunks, checks the format and then converts. The clip is written
 * after the last check has passed, so a failed load leaves its old contents in place.
 */
#include "engine/platform/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Each byte goes through uint8_t because char may be signed, and a byte of 0x80 or more would then
// fill the upper bits with ones. The bytes 44 AC 00 00 give 44100.
uint32_t Le32(const char* p) {
    return static_cast<uint32_t>(static_cast<uint8_t>(p[0])) | static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(p[2])) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(p[3])) << 24;
}
uint16_t Le16(const char* p) {
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}

}  // namespace

bool ParseWav(const std::string& bytes, const std::string& name, SoundClip& out, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = name + ": " + why;
        return false;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return fail("not a WAV file");
    }
    int channels = 0, bits = 0, rate = 0;
    const char* data = nullptr;
    size_t dataSize = 0;
    // Chunks follow one another: id, size, body padded to an even length.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const char* chunk = bytes.data() + at;
        const size_t size = Le32(chunk + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap, as
        // body + size could with a 32-bit size_t.
        if (size > bytes.size() - body) return fail("chunk '" + std::string(chunk, 4) + "' runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Offsets below count from the chunk's id, so the last field read, at 22 and 23, ends
            // exactly at the 16-byte body.
            if (size < 16) return fail("format chunk too short");
            const uint16_t format = Le16(chunk + 8);
            if (format != 1) return fail("only uncompressed PCM is read (format " + std::to_string(format) + ")");
            channels = Le16(chunk + 10);
            rate = static_cast<int>(Le32(chunk + 12));
            bits = Le16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // A 5-byte body starting at 20 puts the next chunk at 26, not 25.
        at = body + size + (size & 1);
    }
    if (channels == 0) return fail("no format chunk");
    if (!data) return fail("no data chunk");
    if (channels < 1 || channels > 2) return fail(std::to_string(channels) + " channels (mono or stereo only)");
    if (bits != 8 && bits != 16) return fail(std::to_string(bits) + "-bit samples (8 or 16 only)");
    if (rate < 8000 || rate > 192000) return fail("sample rate " + std::to_string(rate) + " Hz out of 8000..192000");

    const size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames. An
    // empty data chunk gives an empty clip and still succeeds.
    const size_t frames = dataSize / frameBytes;
    out.samples.resize(frames);
    out.sampleRate = rate;
    float peak = 0;
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            const char* s = data + i * frameBytes + static_cast<size_t>(c) * static_cast<size_t>(bits / 8);
            // 16-bit samples are signed, so -32768 becomes -1. 8-bit samples are unsigned with
            // silence at 128, so 0 becomes -1 and 255 about 0.992.
            sum += bits == 16 ? static_cast<float>(static_cast<int16_t>(Le16(s))) / 32768.0f
                              : (static_cast<float>(static_cast<uint8_t>(*s)) - 128.0f) / 128.0f;
        }
        // Averaging keeps stereo within [-1, 1]; the peak is taken from the mixed value.
        out.samples[i] = sum / static_cast<float>(channels);
        peak = std::max(peak, std::fabs(out.samples[i]));
    }
    out.peak = peak;
    return true;
}

bool LoadWav(const std::string& path, SoundClip& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return ParseWav(bytes.str(), path, out, error);
}

}  // namespace engine
