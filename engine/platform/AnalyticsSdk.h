#pragma once
// Stand-in for an analytics service: accepts initialisation, progression events (start, complete, fail with a
// label) and named design events, and records each one (SdkRecorder.h) instead of sending it anywhere.

#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "Start", "Complete" or "Fail", as recorded.
const char* ProgressionStatusName(ProgressionStatus status);

class AnalyticsSdk {
public:
    static void Initialize();
    static void AddProgressionEvent(ProgressionStatus status, const std::string& label);
    static void AddDesignEvent(const std::string& eventName);
};

}  // namespace engine
