#include "director/RunDirector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/World.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"

ENGINE_REGISTER_COMPONENT(RunDirector)

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// More enemies than this owed at once (a long frame at a high rate) are dropped rather than spawned together.
// A rate below this spawns nothing until it rises (the wait would be endless).
constexpr float kLeastRate = 1e-3f;
}  // namespace

void RunDirector::Describe(engine::Fields& f) { f("schedule", schedule)("horde", horde); }

void RunDirector::Awake() {
    if (!scheduled_) Load();
}

bool RunDirector::Load() {
    if (schedule.empty()) return false;
    const std::string file = world().options().assetsDir + "/" + schedule + ".json";
    nlohmann::json j;
    engine::LoadError error;
    if (!engine::ReadJsonFile(file, j, error)) {
        engine::Log::Error("run director: " + error.ToString() + " (the horde spawns on its own)", this);
        return false;
    }
    return Use(j, file);
}

bool RunDirector::Use(const nlohmann::json& j, const std::string& file) {
    loaded_ = scheduled_ = false;
    templates_.clear();
    engine::LoadError error;
    DirectorSchedule parsed;
    if (!ParseDirectorSchedule(j, file, parsed, error)) {
        engine::Log::Error("run director: " + error.ToString() + " (the horde spawns on its own)", this);
        return false;
    }
    data_ = std::move(parsed);
    file_ = file;
    angles_.assign(data_.waves.size(), 0.0f);
    moments_.assign(data_.waves.size(), WaveMoment());
    scheduled_ = true;
    return true;
}

bool RunDirector::FindTemplates() {
    std::vector<engine::Ref<EnemyCharacter>> templates;
    for (size_t k = 0; k < data_.kinds.size(); ++k) {
        engine::LoadError error;
        engine::SceneObject* root = world().templates.Get(data_.kinds[k], error);
        EnemyCharacter* enemy = root ? root->GetComponent<EnemyCharacter>() : nullptr;
        if (!enemy) {
            const std::string why = root ? "the template carries no EnemyCharacter" : error.ToString();
            engine::Log::Error("run director: " + file_ + ": /kinds/" + std::to_string(k) + "/template: " + why +
                                   " (the horde spawns on its own)",
                               this);
            return false;
        }
        templates.emplace_back(enemy);
    }
    templates_ = std::move(templates);
    return true;
}

void RunDirector::Start() {
    if (!scheduled_ || !FindTemplates()) return;
    loaded_ = true;
    if (!horde) {
        if (LevelC* level = LevelC::Instance()) horde = level->enemysC;
    }
    EnemysC* h = horde.Get();
    if (!h) {
        engine::Log::Error("run director: no horde controller to spawn for", this);
        loaded_ = false;
        return;
    }
    h->spawnsDirected = true;
    GameC* game = GameC::Instance();
    if (game) hub = game->events;
    if (hub) {
        hub->OnStartSession.Add(this, &RunDirector::OnStartSession);
        hub->OnPlayerPosition.Add(this, &RunDirector::OnPlayerPosition);
    }
    if (game) game->OnLevelEnd.Add(this, &RunDirector::OnLevelEnd);
}

void RunDirector::OnDestroy() {
    Unsubscribe();
    StopRoutine(spawning_);
}

void RunDirector::Unsubscribe() {
    if (hub) {
        hub->OnStartSession.Remove(this, &RunDirector::OnStartSession);
        hub->OnPlayerPosition.Remove(this, &RunDirector::OnPlayerPosition);
    }
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Remove(this, &RunDirector::OnLevelEnd);
}

void RunDirector::OnStartSession() {
    // One run per level scene, as the horde controller's own spawning.
    if (hub) hub->OnStartSession.Remove(this, &RunDirector::OnStartSession);
    running_ = true;
    elapsed_ = 0;
    nextBoss_ = data_.bossEvery;
    nextWarning_ = nextWave_ = 0;
    moments_.assign(data_.waves.size(), WaveMoment());
    if (EnemysC* h = horde.Get()) playerPosition_ = h->playerPosition;
    spawning_ = StartRoutine(Spawn());
}

// As the horde controller's own routine, with the wait taken from the schedule's rate at each spawn (a rate of 2
// waits half a second, as the controller does).
engine::Routine RunDirector::Spawn() {
    for (;;) {
        const float rate = data_.RateAt(elapsed_);
        if (rate < kLeastRate) {
            co_await engine::WaitSeconds(1);
            continue;
        }
        co_await engine::WaitSeconds(1 / rate);
        SpawnFromMix();
    }
}

void RunDirector::OnLevelEnd(bool) {
    running_ = false;
    StopRoutine(spawning_);
}

EnemyCharacter* RunDirector::Template(int kind) const {
    return kind >= 0 && static_cast<size_t>(kind) < templates_.size() ? templates_[static_cast<size_t>(kind)].Get()
                                                                      : nullptr;
}

void RunDirector::Update() {
    if (!running_) return;
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;  // paused: the run's clock and its schedule stand still
    elapsed_ += dt;
    if (data_.bossEvery > 0 && elapsed_ >= nextBoss_) {
        nextBoss_ += data_.bossEvery;
        SpawnBoss();
    }
    while (nextWarning_ < data_.waves.size() && elapsed_ >= data_.waves[nextWarning_].at - data_.warning) {
        angles_[nextWarning_] = engine::Random::Range(-1.0f, 1.0f) * kPi;
        moments_[nextWarning_].warned = elapsed_;
        ++nextWarning_;
    }
    while (nextWave_ < nextWarning_ && elapsed_ >= data_.waves[nextWave_].at) {
        const size_t i = nextWave_++;
        moments_[i].came = elapsed_;
        Launch(data_.waves[i], angles_[i]);
    }
}

void RunDirector::SpawnFromMix() {
    EnemysC* h = horde.Get();
    const DirectorMix* mix = data_.MixAt(elapsed_);
    if (!h || !mix) return;
    // The ring's angle first, then the kind: the horde controller's own draws, in its order. Whole shares draw
    // a whole number, as the controller draws an index into its list (shares 2, 1, 1 play as a list of four).
    const float theta = engine::Random::Range(-1.0f, 1.0f) * kPi;
    float total = 0;
    bool whole = true;
    for (float w : mix->weights) {
        total += w;
        whole = whole && w == std::floor(w);
    }
    float pick = whole ? static_cast<float>(engine::Random::Range(0, static_cast<int>(total)))
                       : engine::Random::Range(0.0f, total);
    int kind = 0;
    for (size_t k = 0; k < mix->weights.size(); ++k) {
        if (mix->weights[k] <= 0) continue;
        kind = static_cast<int>(k);
        if (pick < mix->weights[k]) break;
        pick -= mix->weights[k];
    }
    h->SpawnTemplate(Template(kind), h->RingPoint(theta));
}

void RunDirector::SpawnBoss() {
    EnemysC* h = horde.Get();
    if (!h || data_.bosses.empty()) return;
    const int kind = data_.bosses[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(data_.bosses.size())))];
    h->SpawnTemplate(Template(kind), h->RingPoint(engine::Random::Range(-1.0f, 1.0f) * kPi));
}

engine::Vector3 RunDirector::WaveOrigin(const DirectorWave& wave, float angle) const {
    if (wave.shape == WaveShape::Ring) return playerPosition_;
    return playerPosition_ + engine::Vector3(std::sin(angle), 0, std::cos(angle)) * wave.distance;
}

const DirectorWave* RunDirector::ComingWave(engine::Vector3& from) const {
    if (!running_ || nextWave_ >= nextWarning_) return nullptr;
    const DirectorWave& wave = data_.waves[nextWave_];
    from = WaveOrigin(wave, angles_[nextWave_]);
    return &wave;
}

void RunDirector::Launch(const DirectorWave& wave, float angle) {
    EnemysC* h = horde.Get();
    if (!h) return;
    EnemyCharacter* kind = Template(wave.kind);
    const engine::Vector3 toward(std::sin(angle), 0, std::cos(angle));
    const engine::Vector3 across(toward.z, 0, -toward.x);
    const engine::Vector3 origin = WaveOrigin(wave, angle);
    const float n = static_cast<float>(std::max(1, wave.count));
    switch (wave.shape) {
        case WaveShape::Ring:
            // Evenly round the car, closing in from every side at once.
            for (int i = 0; i < wave.count; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / n;
                h->SpawnTemplate(kind, origin + engine::Vector3(std::sin(a), 0, std::cos(a)) * wave.radius);
            }
            break;
        case WaveShape::Stampede:
            // A line across the car's way, all of it charging from one side.
            for (int i = 0; i < wave.count; ++i) {
                const float f = wave.count > 1 ? static_cast<float>(i) / (n - 1) - 0.5f : 0.0f;
                h->SpawnTemplate(kind, origin + across * (f * wave.width));
            }
            break;
        case WaveShape::Boss: {
            h->SpawnTemplate(kind, origin);
            for (int i = 0; i < wave.count; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / n;
                h->SpawnTemplate(Template(wave.escort), origin + engine::Vector3(std::sin(a), 0, std::cos(a)) * wave.radius);
            }
            break;
        }
    }
}
