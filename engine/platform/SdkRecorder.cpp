/*
 * Appends SDK calls as JSON lines to a file in the current world's save folder. Record asks File
 * for the path first; an empty path ends the call before anything touches the disk.
 */
#include "engine/platform/SdkRecorder.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"

namespace engine {

std::string SdkRecorder::File() {
    WorldBase* world = WorldBase::CurrentOrNull();
    if (!world || world->options().saveDir.empty()) return {};
    return (std::filesystem::path(world->options().saveDir) / "analytics.jsonl").string();
}

void SdkRecorder::Record(const std::string& sdk, const std::string& call, const std::vector<SdkField>& fields) {
    const std::string file = File();
    if (file.empty()) return;
    nlohmann::json record = {{"sdk", sdk}, {"call", call}};
    // Fields are assigned by key, so one named "sdk" or "call" replaces that value, while the
    // frame number, written last, wins over a field named "frame".
    for (const auto& [key, value] : fields) record[key] = value;
    // A non-empty path means that File found a current world.
    record["frame"] = WorldBase::Current().time.frameCount;

    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    // Opened per record: events are rare (a few per level) and each line is then on disk at once.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        static bool reported = false;
        if (!reported) Log::Error("SdkRecorder: cannot write " + file);
        reported = true;
        return;
    }
    out << record.dump() << '\n';
}

}  // namespace engine
