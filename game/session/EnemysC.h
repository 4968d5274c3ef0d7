#pragma once
// The horde controller of a level: from the start of the run it spawns an enemy every half second on a ring
// around the car, mixing in bosses at a fixed interval; it keeps the live enemies (the weapons find their targets
// there) and counts the kills for the session-end screen.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class EnemyCharacter;
class EventsC;

namespace engine {
class SceneObject;
}

class EnemysC : public engine::Component {
    ENGINE_COMPONENT(EnemysC)
public:
    // The most enemies alive at once that the horde makes room for at the start (a late level-3 horde holds
    // about 1,500), and the other animators of a level (the car's, the weapons', the pickups').
    static constexpr size_t kHordeRoom = 4096;
    static constexpr size_t kOtherAnimators = 512;
    std::vector<engine::Ref<EnemyCharacter>> enemysTemplate;      // ordinary enemy templates
    std::vector<engine::Ref<EnemyCharacter>> bossEnemysTemplate;  // boss templates
    std::vector<engine::Ref<EnemyCharacter>> enemys;  // the live enemies, in spawn order
    // The live bosses, in spawn order: those of `enemys` whose isBoss is set, kept beside it so that what shows
    // the bosses every frame (their markers and bar) need not walk a horde of thousands.
    std::vector<engine::Ref<EnemyCharacter>> bosses;
    int EnemyDeath = 0;                   // kills in this level
    engine::Vector3 playerPosition{0};    // the car's last broadcast position
    engine::RoutineHandle spawnEnemy;     // the spawn routine
    float delay = 0.5f;                   // the spawn interval, seconds of scaled time
    float SpawnRadius = 15;               // radius of the spawn ring
    engine::Vector3 spawnOffSet{0};       // offset of the ring's centre from the car
    int enemysCount = 0;                  // enemies spawned so far in this level
    int enemysCountToBoss = 0;            // boss interval; 0: no bosses
    // Set by a component that spawns for the controller (the level's run director): the half-second routine
    // does not start, and that component places enemies through SpawnTemplate.
    bool spawnsDirected = false;

    void Describe(engine::Fields& f) override;

    // The live enemy whose scene object is `enemyObject`, or nullptr.
    EnemyCharacter* GetEnemy(engine::SceneObject* enemyObject) const;
    // Raises the hub's EnemySpawn of `enemyTemplate` at `position` and counts it, as the routine does.
    void SpawnTemplate(EnemyCharacter* enemyTemplate, engine::Vector3 position);
    // A point of the spawn ring around the car at `theta` radians.
    engine::Vector3 RingPoint(float theta) const;
    // Most enemies alive at once in this level (for the run report).
    int PeakLiveEnemys() const { return peakLive; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPlayerPosition(engine::Vector3 value);
    void OnEnemySpawn(EnemyCharacter* enemy, engine::Vector3 position);
    void OnEnemyDeath(EnemyCharacter* enemy);
    void OnStartSession();
    void OnLevelEnd(bool win);
    engine::Routine SpawnEnemy();
    // Spawns one enemy from `list`; false when the list has no template.
    bool Spawn(const std::vector<engine::Ref<EnemyCharacter>>& list);
    void ReserveForHorde();
    void Unsubscribe();

    engine::Ref<EventsC> hub;
    int peakLive = 0;
};
