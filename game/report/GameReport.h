#pragma once
// What the game tells the executable's --report about the runs of one process.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "weapons/WeaponType.h"

struct WeaponReport {
    std::string kind;
    int grade = 0;
    int maxGrade = 0;  // the kind's top grade
};

// Most enemy kinds and weapon kinds the timeline keeps apart.
inline constexpr size_t kTimelineKinds = 16;
inline constexpr size_t kTimelineWeapons = kWeaponTypeCount;  // every row of weapons/WeaponKinds.h

// The run second by second (one sample per tick of the session clock) and the moments of its events.
struct RunTimeline {
    std::vector<std::string> kinds;    // enemy kinds, by template ("walker"), in the order of `alive`
    std::vector<std::string> weapons;  // weapon kinds, in the order of `damage`
    struct Sample {
        int second = 0;
        std::array<int, kTimelineKinds> alive{};        // enemies alive by kind
        float health = 0;                               // the car's health
        float healed = 0;                               // health the car gained so far in the run
        float experience = 0;                           // experience gathered so far in the run
        int playerLevel = 0;
        int kills = 0;
        std::array<float, kTimelineWeapons> damage{};   // damage dealt so far, by weapon kind
    };
    std::vector<Sample> samples;
    std::vector<float> levelUps;                               // run time of each level-up
    std::vector<std::pair<float, std::string>> picks;          // run time and kind of each pick
    struct Wave {
        float warned = 0, came = 0;
        std::string shape;
    };
    std::vector<Wave> waves;
    struct Boss {
        float came = 0, killed = -1;  // killed: -1 while it lives
    };
    std::vector<Boss> bosses;
};

struct RunRecord {
    int level = 0;                 // saved level number of the run
    bool win = false;
    int timeSurvived = 0;          // the session clock's count, seconds
    int kills = 0;
    int spawned = 0;
    int peakLiveEnemies = 0;
    int bossesSpawned = 0;
    int bossKills = 0;             // bosses brought down by weapons, ramming or a nuke
    int playerLevel = 0;
    double damageTaken = 0;                 // health the car lost, down to an empty bar
    std::vector<double> damageTakenByMinute;  // the same, by minute of the session clock
    std::vector<WeaponReport> weapons;   // carried at the end, in gaining order
    std::vector<std::string> picks;      // the weapon kinds chosen at level-ups, in order
    std::map<std::string, int> pickups;  // counts by kind
    std::map<std::string, double> damageByWeapon;  // health taken from enemies, by weapon kind
    int coins = 0;                 // the run's reward on the session-end screen
    int rerolls = 0, skips = 0, banishes = 0;  // choice charges spent at level-ups
    int revives = 0;               // revives taken
    RunTimeline timeline;
};

class GameReport {
public:
    static GameReport& Instance();
    int sessionsStarted = 0;
    std::string profile;  // the autoplay driver's profile, "" without one
    std::vector<RunRecord> runs;
    void Reset() { *this = GameReport(); }
};
