#pragma once
// A run's timeline as the report writes it: one list per measure, one entry per second of the session clock.

#include <nlohmann/json.hpp>

#include "report/GameReport.h"

// {"second": [...], "alive": {kind: [...]}, "health", "healed", "experience", "player_level", "kills",
//  "damage_by_weapon": {kind: [...]}, "level_ups": [t], "picks": [{"t", "kind"}], "waves": [{"warned", "came",
//  "shape"}], "bosses": [{"came", "killed"}]}; times are seconds of the run, a boss still alive has "killed" null.
nlohmann::json TimelineJson(const RunTimeline& timeline);
