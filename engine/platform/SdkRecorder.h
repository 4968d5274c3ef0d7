#pragma once
// Where the analytics and social-network stand-ins write what they are sent: one JSON object per line in
// analytics.jsonl in the current world's save folder, {"sdk": ..., "call": ..., <fields>, "frame": N}. Nothing
// is written when the save folder is empty (tests and tools that keep everything in memory).

#include <string>
#include <utility>
#include <vector>

namespace engine {

// One string field of a record.
using SdkField = std::pair<std::string, std::string>;

class SdkRecorder {
public:
    // Appends one record; a file that cannot be opened is reported once per run and skipped.
    static void Record(const std::string& sdk, const std::string& call, const std::vector<SdkField>& fields = {});
    // The file of the current world, or "" when it has no save folder.
    static std::string File();
};

}  // namespace engine
