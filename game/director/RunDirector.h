#pragma once
// The run director of a level: from the start of the run it spawns the horde for the level's horde controller
// by the schedule in its data file (the rate and the mix of kinds by the minute, bosses at an interval, set-piece
// waves), and announces each wave `warning` seconds before it comes. Without a schedule file it does nothing
// and the horde controller spawns on its own.

#include <string>
#include <vector>

#include "director/DirectorSchedule.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class EnemyCharacter;
class EnemysC;
class EventsC;

class RunDirector : public engine::Component {
    ENGINE_COMPONENT(RunDirector)
public:
    std::string schedule;       // data file under the assets folder, without ".json"; empty: no director
    engine::Ref<EnemysC> horde;  // the horde it spawns for; empty: the level's

    // When each wave of the schedule was announced and when it came, in seconds of the run (-1: not yet).
    // Read, not raised: the banner and the report look at these, so a wave costs no event storage in play.
    struct WaveMoment {
        float warned = -1;
        float came = -1;
    };

    void Describe(engine::Fields& f) override;

    // The schedule was read and the director spawns the horde.
    bool Active() const { return loaded_; }
    const DirectorSchedule& Schedule() const { return data_; }
    // Seconds of the run gone by (scaled time since the start).
    float Elapsed() const { return elapsed_; }
    // The wave announced and not yet come, or nullptr; `from` is where it comes from (a ring: the car).
    const DirectorWave* ComingWave(engine::Vector3& from) const;
    const std::vector<WaveMoment>& Moments() const { return moments_; }
    // Waves announced so far in this run; the last of them is Schedule().waves[WarnedCount() - 1].
    size_t WarnedCount() const { return nextWarning_; }

    // Reads `schedule` (on creation, unless a schedule is in use already); false with a logged error (file,
    // place, reason) when it cannot, and the horde then spawns on its own. Its kinds' templates are looked up
    // on the first frame; one that is missing also leaves the horde to itself.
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
    // The kinds' templates from the template store; false (logged) when one is missing.
    bool FindTemplates();
    engine::Routine Spawn();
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
    std::string file_;             // where the schedule came from, for errors
    bool scheduled_ = false;       // a schedule was read
    bool loaded_ = false;          // ... and its templates found: the director spawns
    bool running_ = false;
    float elapsed_ = 0;
    engine::RoutineHandle spawning_;
    float nextBoss_ = 0;           // run time of the next interval boss
    size_t nextWarning_ = 0;       // first wave not announced yet
    size_t nextWave_ = 0;          // first wave not launched yet
    std::vector<float> angles_;    // per wave: the direction drawn when it was announced
    std::vector<WaveMoment> moments_;
    engine::Vector3 playerPosition_{0};
};
