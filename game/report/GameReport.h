#pragma once
// What the game tells the executable's --report about the runs of one process.

#include <map>
#include <string>
#include <vector>

struct WeaponReport {
    std::string kind;
    int grade = 0;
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
};

class GameReport {
public:
    static GameReport& Instance();
    int sessionsStarted = 0;
    std::vector<RunRecord> runs;
    void Reset() { *this = GameReport(); }
};
