#pragma once
// A level's run director, as data (assets/director/levelN.json): how many enemies a second the horde brings at
// each minute of the run, which kinds in which shares, the bosses' interval, and the set-piece waves, each
// announced a moment before it comes. Parsed whole or refused with the file, the place and the reason.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneLoader.h"

// Most kinds, mix steps, waves and rate points a schedule may hold (the shipped ones use a handful of each).
inline constexpr size_t kMaxDirectorEntries = 256;
// Most enemies one wave may bring at once.
inline constexpr int kMaxWaveCount = 2000;

enum class WaveShape { Ring, Stampede, Boss };

struct DirectorWave {
    float at = 0;            // seconds of the run at which it comes
    WaveShape shape = WaveShape::Ring;
    int kind = 0;            // index into DirectorSchedule::kinds
    int count = 0;           // enemies of `kind` (a boss wave: the boss's escort)
    int escort = -1;         // a boss wave's escort kind, or -1
    float radius = 16;       // ring: its radius around the car; boss: the escort's ring around the boss
    float distance = 24;     // stampede and boss: how far from the car they appear
    float width = 30;        // stampede: the length of its line
    std::string banner;      // the text shown with the warning
};

struct DirectorMix {
    float from = 0;                 // minute of the run from which these shares hold
    std::vector<float> weights;     // per kind, same order as DirectorSchedule::kinds
};

struct DirectorSchedule {
    std::vector<std::string> kindNames;  // names used inside the file ("swarmer")
    std::vector<std::string> kinds;      // template of each kind ("enemies/swarmer")
    std::vector<float> spawnRate;        // enemies a second at the start of each minute; the last holds on
    std::vector<DirectorMix> mix;        // in order of `from`; the first starts at minute 0
    float bossEvery = 0;                 // seconds between bosses; 0: none besides the waves'
    std::vector<int> bosses;             // kinds a boss is drawn from
    float warning = 1;                   // seconds by which a wave's warning comes ahead of it
    std::vector<DirectorWave> waves;     // in order of `at`

    // Enemies a second at `seconds` into the run: linear between the minutes' points.
    float RateAt(float seconds) const;
    // The shares that hold at `seconds` into the run.
    const DirectorMix* MixAt(float seconds) const;
};

// Reads the schedule from `j`; on a bad shape fills `error` (file `file`, a JSON pointer, the reason) and
// returns false, leaving `out` untouched.
bool ParseDirectorSchedule(const nlohmann::json& j, const std::string& file, DirectorSchedule& out,
                           engine::LoadError& error);
