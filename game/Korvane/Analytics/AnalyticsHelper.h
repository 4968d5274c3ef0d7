#pragma once
// Level progression reports and the start-up of all analytics. Levels are labelled "Level_<n>" with an index of
// the analytics' own (1 plus the levels completed since installation, kept in the preferences store), independent
// of the saved level number. Every reported level gets one start and at most one completion or failure.

#include <string>

class AnalyticsHelper {
public:
    // Starts the analytics and social-network SDKs and the play-time counter; the game root calls it once.
    static void Init();
    // A level starts loading: a progression start with the current label.
    static void StartLevel();
    // The started level was won: a completion with the current label, then the index rises (stored at once).
    static void CompleteLevel();
    // The started level was lost: a failure with the current label; the index stays.
    static void FailLevel();

private:
    static int GetCurrentLevelIndex();
    static std::string GetCurrentLevelName();
    static void IncrementLevel();
    static void LogMessage(const std::string& message);

    // A start was sent and neither a completion nor a failure since; for this run of the application only.
    static inline bool levelWasStarted = false;
};
