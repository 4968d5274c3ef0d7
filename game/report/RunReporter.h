#pragma once
// Tells the executable's report what happens in the runs: sessions started, and each run's outcome, the player's
// level, the weapons carried at its end, the kinds picked at level-ups and the pickups collected by kind.

#include <array>
#include <vector>

#include "report/GameReport.h"
#include "engine/core/Component.h"

class EnemyCharacter;
class EventsC;
class RunDirector;
class Item;
class Weapon;

class RunReporter : public engine::Component {
    ENGINE_COMPONENT(RunReporter)

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartSession();
    // Appends the ended run's record, read from the level's horde and clock.
    void OnLevelEnd(bool win);
    void OnGetWeapon(Weapon* weapon);
    // Counts a used pickup by its kind (a gem merged into another is not a pickup collected).
    void OnItemUsed(Item* item);
    void OnEnemySpawn(EnemyCharacter* enemy, engine::Vector3 position);
    void OnEnemyDeath(EnemyCharacter* enemy);
    void OnPlayerHelthChange(float fraction);
    // The timeline: a sample a second, and the moments of level-ups, waves and bosses.
    void OnTimerTick(int second);
    void OnExpirienceUp(float value) { experience_ += value; }
    void OnLevelUped(int level);
    // Seconds of the run gone by, from the session clock.
    float RunTime() const;
    // The timeline's index of an enemy's kind, or -1.
    int KindOf(const EnemyCharacter& enemy) const;
    void PrepareTimeline();
    // Pairs bosses listed at their spawn with the live instances the horde placed for them.
    void MatchBosses();
    // The director's waves, as announced and come so far, into the timeline.
    void ReadWaves();
    engine::Ref<EventsC> hub;
    std::vector<std::string> picks_;  // of the run under way
    std::array<int, 7> pickups{};     // this run's collected pickups, by the kinds of kPickupKinds
    int bossesSpawned_ = 0;
    int bossKills_ = 0;
    double damageTaken_ = 0;
    float healthFraction_ = 1;  // the car's health as last reported
    std::vector<double> damageTakenByMinute_;
    bool running_ = false;
    double experience_ = 0;
    double healed_ = 0;
    RunTimeline timeline_;
    std::vector<std::string> kindObjectNames_;            // the templates' object names, per timeline kind
    std::vector<engine::Ref<EnemyCharacter>> bossesLive_;  // per timeline boss, while it lives
    std::vector<bool> bossMatched_;                        // per timeline boss: paired with its instance
    engine::Ref<RunDirector> director_;
};
