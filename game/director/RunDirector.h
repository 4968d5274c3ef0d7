#pragma once
// The run director of a level: from the start of the run it spawns the horde for the level's horde controller
// by the schedule in its data file (the rate and the mix of kinds by the minute, bosses at an interval, set-piece
// waves), and announces each wave `warning` seconds before it comes. Without a schedule file it does nothing
// and the horde controller spawns on its own.

#include <string>
#include <vector>

#include "director/DirectorSchedule.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class EnemyCharacter;
class EnemysC;
class EventsC;

class RunDirector : public engine::Component {
    ENGINE_COMPONENT(RunDirector)
public:
    std::string schedule;       // data file under the assets folder, without ".json"; empty: no director
    engine::Ref<EnemysC> horde;  // the horde it spawns for; empty: the level's

    // A wave will come in `warning` seconds from the point `from` (a ring: the car's position).
    engine::Event<const DirectorWave&, engine::Vector3> OnWaveWarning;
    // The wave has come; `boss` is the boss of a boss wave, or nullptr.
    engine::Event<const DirectorWave&, EnemyCharacter*> OnWaveStart;

    void Describe(engine::Fields& f) override;

    // The schedule was read and the director spawns the horde.
    bool Active() const { return loaded_; }
    const DirectorSchedule& Schedule() const { return data_; }
    // Seconds of the run gone by (scaled time since the start).
    float Elapsed() const { return elapsed_; }
    // The wave announced and not yet come, or nullptr; `from` is where it comes from.
    const DirectorWave* ComingWave(engine::Vector3& from) const;

    // Reads `schedule` (on creation, unless a schedule is in use already); false with a logged error (file,
    // place, reason) when it cannot, and the horde then spawns on its own.
    bool Load();
    // Takes the schedule `j` (read from `file`, named in errors) instead; the same answer as Load.
    bool Use(const nlohmann::json& j, const std::string& file);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStartSession();
    void OnLevelEnd(bool win);
    void OnPlayerPosition(engine::Vector3 value) { playerPosition_ = value; }
    EnemyCharacter* Template(int kind) const;
    // One enemy of the minute's mix on the horde's ring.
    void SpawnFromMix();
    void SpawnBoss();
    // Where a wave announced now will come from.
    engine::Vector3 WaveOrigin(const DirectorWave& wave, float angle) const;
    void Launch(const DirectorWave& wave, float angle);
    void Unsubscribe();

    DirectorSchedule data_;
    std::vector<engine::Ref<EnemyCharacter>> templates_;  // per kind of the schedule
    engine::Ref<EventsC> hub;
    bool loaded_ = false;
    bool running_ = false;
    float elapsed_ = 0;
    float credit_ = 0;             // enemies owed by the rate, spawned as each whole one comes due
    float nextBoss_ = 0;           // run time of the next interval boss
    size_t nextWarning_ = 0;       // first wave not announced yet
    size_t nextWave_ = 0;          // first wave not launched yet
    std::vector<float> angles_;    // per wave: the direction drawn when it was announced
    engine::Vector3 playerPosition_{0};
};
