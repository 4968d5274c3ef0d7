// Replay files: any bytes either read or are refused with a line, and what reads writes back and reads the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Replay replay;
    const ReplayReadResult read = ReadReplay(bytes, "fuzz.hdreplay", replay);
    if (!read.ok) {
        if (read.error.empty() || read.error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    const std::string stored = EncodeReplay(replay);
    Replay again;
    const ReplayReadResult reread = ReadReplay(stored, "again.hdreplay", again);
    if (!reread.ok || reread.truncated || EncodeReplay(again) != stored) __builtin_trap();
    if (again.inputs.size() != replay.inputs.size() || again.lastFrame != replay.lastFrame ||
        again.finished != replay.finished) {
        __builtin_trap();
    }
    return 0;
}
