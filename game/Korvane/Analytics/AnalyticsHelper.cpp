/*
 * Turns level starts and ends into progression events, labelled from a counter kept in the
 * preferences store. StartLevel raises levelWasStarted; CompleteLevel and FailLevel report only
 * while it is raised and then lower it, so an end without a start, or a second end, sends nothing.
 * Only a completion moves the counter on.
 */
#include "Korvane/Analytics/AnalyticsHelper.h"

#include <climits>

#include "Korvane/Analytics/PlaytimeAnalytics.h"
#include "Korvane/Analytics/SocialSdkHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/platform/AnalyticsSdk.h"

namespace {
constexpr const char* kLevelKey = "AH_GA_Level";
}  // namespace

void AnalyticsHelper::Init() {
    // The analytics SDK comes first because the play-time counter, set up last, sends its events
    // through it. That counter is created in the current world, so a world must exist by now.
    engine::AnalyticsSdk::Initialize();
    Korvane::Analytics::SocialSdkHelper::Initialize();
    Korvane::Analytics::PlaytimeAnalytics::Initialize();
    LogMessage("Analytics - Init");
}

void AnalyticsHelper::StartLevel() {
    levelWasStarted = true;
    engine::AnalyticsSdk::AddProgressionEvent(engine::ProgressionStatus::Start, GetCurrentLevelName());
    LogMessage("Analytics - StartLevel:" + std::to_string(GetCurrentLevelIndex()));
}

void AnalyticsHelper::CompleteLevel() {
    if (!levelWasStarted) return;
    engine::AnalyticsSdk::AddProgressionEvent(engine::ProgressionStatus::Complete, GetCurrentLevelName());
    LogMessage("Analytics - CompleteLevel:" + std::to_string(GetCurrentLevelIndex()));
    // Must follow the event and the log line, which both read the stored index: at index 3 the
    // completion goes out as "Level_3" and the next start as "Level_4".
    IncrementLevel();
    levelWasStarted = false;
}

void AnalyticsHelper::FailLevel() {
    if (!levelWasStarted) return;
    engine::AnalyticsSdk::AddProgressionEvent(engine::ProgressionStatus::Fail, GetCurrentLevelName());
    LogMessage("Analytics - FailLevel:" + std::to_string(GetCurrentLevelIndex()));
    levelWasStarted = false;
}

int AnalyticsHelper::GetCurrentLevelIndex() { return engine::Prefs::GetInt(kLevelKey, 1); }

std::string AnalyticsHelper::GetCurrentLevelName() { return "Level_" + std::to_string(GetCurrentLevelIndex()); }

void AnalyticsHelper::IncrementLevel() {
    const int level = GetCurrentLevelIndex();
    // Adding 1 to INT_MAX would overflow a signed int, which is undefined behaviour.
    if (level == INT_MAX) {
        engine::Log::Warning("AnalyticsHelper: the analytics level is at its limit; it stays");
        return;
    }
    engine::Prefs::SetInt(kLevelKey, level + 1);
    engine::Prefs::SaveInBackground();  // off the frame: a level's end is no time for an fsync
}

void AnalyticsHelper::LogMessage(const std::string& message) { engine::Log::Info(message); }
