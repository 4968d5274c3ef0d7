#pragma once
// What the session-end screen's statistics show of a run's record: the damage rows (kind, grade, share), the
// chart of enemies alive over the run, and the short numbers, worked out apart from the screen so that they can
// be checked on their own.

#include <string>
#include <vector>

#include "report/GameReport.h"

namespace SessionStats {

struct DamageRow {
    std::string kind;     // weapon kind ("Saw")
    int grade = 0;        // its grade at the run's end (0: no longer carried)
    int maxGrade = 0;     // the kind's top grade (0: not known)
    double damage = 0;    // health it took from enemies
    float ofTop = 0;      // damage / the top row's damage, (0, 1]: the bar's length
    float ofTotal = 0;    // damage / all weapons' damage, (0, 1]
};

// One row per weapon kind that dealt damage, the most first (ties by name); at most `maxRows`.
std::vector<DamageRow> DamageRows(const RunRecord& run, size_t maxRows);

// Enemies alive over the run in at most `columns` columns: each column the most alive in its stretch of
// seconds (all kinds together). Fewer samples than columns give one column a sample; none give none.
std::vector<int> AliveColumns(const RunTimeline& timeline, size_t columns);

// Pickups taken other than experience gems, and the gems themselves.
int PickupsTaken(const RunRecord& run);
int GemsTaken(const RunRecord& run);

// A count for a tight label: 950, 9500, 12.3k, 1.2M.
std::string ShortNumber(double value);

}  // namespace SessionStats
