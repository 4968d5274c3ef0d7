// The save record as stored text: any text either reads or is refused, and what it reads writes back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/SaveLoadData.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    SaveLoadData record;
    if (!record.ApplyJson(text)) return 0;
    const std::string stored = record.ToJson();
    SaveLoadData again;
    if (!again.ApplyJson(stored) || again.ToJson() != stored) __builtin_trap();
    return 0;
}
