/*
 * Turns each analytics call into a named record under the "analytics" channel and hands it to
 * SdkRecorder, keeping no state of its own. Progression statuses are recorded as text.
 */
#include "engine/platform/AnalyticsSdk.h"

#include "engine/platform/SdkRecorder.h"

namespace engine {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the enum; callers still get a valid string.
    return "Start";
}

void AnalyticsSdk::Initialize() { SdkRecorder::Record("analytics", "initialize"); }

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& label) {
    SdkRecorder::Record("analytics", "progression", {{"status", ProgressionStatusName(status)}, {"label", label}});
}

void AnalyticsSdk::AddDesignEvent(const std::string& eventName) {
    SdkRecorder::Record("analytics", "design", {{"event", eventName}});
}

}  // namespace engine
