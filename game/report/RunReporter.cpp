#include "report/RunReporter.h"

#include <algorithm>
#include <cctype>

#include "app/GameC.h"
#include "report/GameReport.h"
#include "engine/core/ComponentRegistry.h"
#include "app/SLS.h"
#include "director/RunDirector.h"
#include "engine/core/Time.h"
#include "engine/runtime/World.h"
#include "pickups/ItemExperience.h"
#include "pickups/ItemFire.h"
#include "pickups/ItemHelth.h"
#include "pickups/ItemIce.h"
#include "pickups/ItemMagnet.h"
#include "pickups/ItemNuke.h"
#include "pickups/ItemTire.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"
#include "session/ExpirienceC.h"
#include "session/SesionTimeC.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponC.h"
#include "garage/ReviveOfferUI.h"
#include "garage/SessionRewardUI.h"
#include "weapons/LevelUpUI.h"

ENGINE_REGISTER_COMPONENT(RunReporter)

namespace {
const char* KindNameOf(WeaponType kind) {
    for (const auto& [name, value] : engine::EnumNames<WeaponType>::values) {
        if (value == kind) return name;
    }
    return "Null";
}

constexpr const char* kPickupKinds[] = {"gem", "health", "nuke", "magnet", "freeze", "fire", "speed"};

// The report's kind of a pickup: an index into kPickupKinds, or -1 for a kind it does not know.
int PickupKind(Item* item) {
    if (auto* gem = dynamic_cast<ItemExperience*>(item)) return gem->absorbed() ? -1 : 0;
    if (dynamic_cast<ItemHelth*>(item)) return 1;
    if (dynamic_cast<ItemNuke*>(item)) return 2;
    if (dynamic_cast<ItemMagnet*>(item)) return 3;
    if (dynamic_cast<ItemIce*>(item)) return 4;
    if (dynamic_cast<ItemFire*>(item)) return 5;
    if (dynamic_cast<ItemTire*>(item)) return 6;
    return -1;
}
}  // namespace

void RunReporter::Start() {
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (hub) {
        hub->OnStartSession.Add(this, &RunReporter::OnStartSession);
        hub->OnGetWeapon.Add(this, &RunReporter::OnGetWeapon);
        hub->OnItemUsed.Add(this, &RunReporter::OnItemUsed);
        hub->OnEnemySpawn.Add(this, &RunReporter::OnEnemySpawn);
        hub->OnEnemyDeath.Add(this, &RunReporter::OnEnemyDeath);
        hub->OnPlayerHelthChange.Add(this, &RunReporter::OnPlayerHelthChange);
        hub->OnTimerTick.Add(this, &RunReporter::OnTimerTick);
        hub->OnExpirienceUp.Add(this, &RunReporter::OnExpirienceUp);
        hub->OnLevelUped.Add(this, &RunReporter::OnLevelUped);
    }
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Add(this, &RunReporter::OnLevelEnd);
}

void RunReporter::OnDestroy() {
    if (hub) {
        hub->OnStartSession.Remove(this, &RunReporter::OnStartSession);
        hub->OnGetWeapon.Remove(this, &RunReporter::OnGetWeapon);
        hub->OnItemUsed.Remove(this, &RunReporter::OnItemUsed);
        hub->OnEnemySpawn.Remove(this, &RunReporter::OnEnemySpawn);
        hub->OnEnemyDeath.Remove(this, &RunReporter::OnEnemyDeath);
        hub->OnPlayerHelthChange.Remove(this, &RunReporter::OnPlayerHelthChange);
        hub->OnTimerTick.Remove(this, &RunReporter::OnTimerTick);
        hub->OnExpirienceUp.Remove(this, &RunReporter::OnExpirienceUp);
        hub->OnLevelUped.Remove(this, &RunReporter::OnLevelUped);
    }
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Remove(this, &RunReporter::OnLevelEnd);
}

void RunReporter::OnStartSession() {
    ++GameReport::Instance().sessionsStarted;
    picks_.clear();
    pickups.fill(0);
    bossesSpawned_ = bossKills_ = 0;
    damageTaken_ = 0;
    damageTakenByMinute_.clear();
    damageTakenByMinute_.reserve(16);  // a run of the default 15 minutes never grows it in play
    healthFraction_ = 1;
    experience_ = healed_ = 0;
    PrepareTimeline();
    running_ = true;
}

namespace {
// "enemies/walker" -> "walker"
std::string KindName(const std::string& templateName, const std::string& objectName) {
    std::string name = templateName.empty() ? objectName : templateName.substr(templateName.rfind('/') + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
}  // namespace

// Everything the timeline will hold is made room for here, so that a sample a second allocates nothing.
void RunReporter::PrepareTimeline() {
    timeline_ = RunTimeline();
    kindObjectNames_.clear();
    bossesLive_.clear();
    bossMatched_.clear();
    director_ = nullptr;
    LevelC* level = LevelC::Instance();
    std::vector<EnemyCharacter*> templates;
    if (EnemysC* horde = level ? level->enemysC.Get() : nullptr) {
        for (const auto& t : horde->enemysTemplate) templates.push_back(t.Get());
        for (const auto& t : horde->bossEnemysTemplate) templates.push_back(t.Get());
    }
    if (level) director_ = level->gameObject().GetComponentInChildren<RunDirector>();
    if (RunDirector* director = director_.Get(); director && director->Active()) {
        for (const std::string& name : director->Schedule().kinds) {
            engine::LoadError error;
            engine::SceneObject* root = world().templates.Get(name, error);
            templates.push_back(root ? root->GetComponent<EnemyCharacter>() : nullptr);
        }
        timeline_.waves.reserve(director->Schedule().waves.size());
    } else {
        director_ = nullptr;
    }
    for (EnemyCharacter* t : templates) {
        if (!t || timeline_.kinds.size() >= kTimelineKinds) continue;
        const std::string& objectName = t->gameObject().name;
        if (std::find(kindObjectNames_.begin(), kindObjectNames_.end(), objectName) != kindObjectNames_.end()) continue;
        kindObjectNames_.push_back(objectName);
        timeline_.kinds.push_back(KindName(world().templates.NameOf(&t->gameObject()), objectName));
    }
    for (int k = 0; k < kWeaponTypeCount && static_cast<size_t>(k) < kTimelineWeapons; ++k) {
        timeline_.weapons.emplace_back(KindNameOf(static_cast<WeaponType>(k)));
    }
    const int exitTime = level && level->sessionTimeC ? level->sessionTimeC->exitTime : 900;
    timeline_.samples.reserve(static_cast<size_t>(std::clamp(exitTime, 0, 100000)) + 2);
    timeline_.levelUps.reserve(128);
    timeline_.picks.reserve(128);
    timeline_.bosses.reserve(64);
    bossesLive_.reserve(64);
    bossMatched_.reserve(64);
}

void RunReporter::ReadWaves() {
    const RunDirector* director = director_.Get();
    if (!director) return;
    static constexpr const char* kShapes[] = {"ring", "stampede", "boss"};
    timeline_.waves.clear();
    const auto& moments = director->Moments();
    const auto& waves = director->Schedule().waves;
    for (size_t i = 0; i < moments.size() && i < waves.size(); ++i) {
        if (moments[i].warned < 0) break;
        timeline_.waves.push_back({moments[i].warned, moments[i].came, kShapes[static_cast<int>(waves[i].shape)]});
    }
}

float RunReporter::RunTime() const {
    LevelC* level = LevelC::Instance();
    const SesionTimeC* clock = level ? level->sessionTimeC.Get() : nullptr;
    return clock ? engine::Time::time() - clock->sesionStartTime : 0.0f;
}

int RunReporter::KindOf(const EnemyCharacter& enemy) const {
    const std::string& name = enemy.gameObject().name;
    for (size_t k = 0; k < kindObjectNames_.size(); ++k) {
        if (kindObjectNames_[k] == name) return static_cast<int>(k);
    }
    return -1;
}

void RunReporter::OnTimerTick(int second) {
    if (!running_) return;
    LevelC* level = LevelC::Instance();
    if (!level) return;
    MatchBosses();
    RunTimeline::Sample sample;
    sample.second = second;
    if (EnemysC* horde = level->enemysC.Get()) {
        for (const auto& ref : horde->enemys) {
            const EnemyCharacter* enemy = ref.Get();
            if (!enemy || enemy->helth <= 0) continue;
            if (const int k = KindOf(*enemy); k >= 0) ++sample.alive[static_cast<size_t>(k)];
        }
        sample.kills = horde->EnemyDeath;
    }
    if (PlayerC* player = level->playerC.Get(); player && player->charecterC) sample.health = std::max(0.0f, player->charecterC->helth);
    sample.healed = static_cast<float>(healed_);
    sample.experience = static_cast<float>(experience_);
    if (ExpirienceC* counter = level->expirienceC.Get()) sample.playerLevel = counter->level;
    if (WeaponC* registry = level->weaponC.Get()) {
        for (size_t k = 0; k < kTimelineWeapons && k < static_cast<size_t>(kWeaponTypeCount); ++k) {
            sample.damage[k] = registry->DamageBy(static_cast<WeaponType>(k));
        }
    }
    if (timeline_.samples.size() < timeline_.samples.capacity()) timeline_.samples.push_back(sample);
}

void RunReporter::OnLevelUped(int) {
    if (running_ && timeline_.levelUps.size() < timeline_.levelUps.capacity()) timeline_.levelUps.push_back(RunTime());
}


// The spawn names the template; its boss flag is the spawned enemy's.
// The spawn names the template, and this handler runs before the horde places the instance: the instance is
// matched to its entry at the next sample (or at its death, if that comes first).
void RunReporter::OnEnemySpawn(EnemyCharacter* enemy, engine::Vector3) {
    if (!enemy || !enemy->isBoss) return;
    ++bossesSpawned_;
    if (!running_ || timeline_.bosses.size() >= timeline_.bosses.capacity()) return;
    timeline_.bosses.push_back({RunTime(), -1});
    bossesLive_.emplace_back();
    bossMatched_.push_back(false);
}

void RunReporter::MatchBosses() {
    LevelC* level = LevelC::Instance();
    EnemysC* horde = level ? level->enemysC.Get() : nullptr;
    if (!horde) return;
    size_t next = 0;
    for (const auto& ref : horde->bosses) {
        EnemyCharacter* enemy = ref.Get();
        if (!enemy || !enemy->isBoss) continue;
        if (std::find_if(bossesLive_.begin(), bossesLive_.end(), [&](const auto& r) { return r.Get() == enemy; }) !=
            bossesLive_.end()) {
            continue;
        }
        while (next < bossMatched_.size() && bossMatched_[next]) ++next;
        if (next >= bossMatched_.size()) return;
        bossesLive_[next] = ref;
        bossMatched_[next] = true;
    }
}

void RunReporter::OnEnemyDeath(EnemyCharacter* enemy) {
    if (!enemy || !enemy->isBoss) return;
    ++bossKills_;
    if (!running_) return;
    MatchBosses();
    for (size_t i = 0; i < bossesLive_.size(); ++i) {
        if (bossesLive_[i].Get() == enemy && timeline_.bosses[i].killed < 0) {
            timeline_.bosses[i].killed = RunTime();
            bossesLive_[i] = nullptr;
            return;
        }
    }
}

// Health changes arrive as fractions of the car's full health; a fall is damage taken, down to an empty bar
// (what a killing blow overshoots is not health the car had).
void RunReporter::OnPlayerHelthChange(float fraction) {
    fraction = std::max(fraction, 0.0f);
    const float fall = healthFraction_ - fraction;
    healthFraction_ = fraction;
    LevelC* level = LevelC::Instance();
    if (!level) return;
    PlayerC* player = level->playerC.Get();
    const PlayerCharacter* car = player ? player->charecterC.Get() : nullptr;
    if (fall < 0) healed_ += static_cast<double>(-fall) * (car ? car->maxHelth : 1.0f);
    if (fall <= 0) return;
    const double lost = static_cast<double>(fall) * (car ? car->maxHelth : 1.0f);
    const SesionTimeC* clock = level->sessionTimeC.Get();
    const size_t minute = static_cast<size_t>(std::max(0, clock ? clock->time : 0) / 60);
    if (damageTakenByMinute_.size() <= minute) damageTakenByMinute_.resize(minute + 1, 0.0);
    damageTakenByMinute_[minute] += lost;
    damageTaken_ += lost;
}

void RunReporter::OnItemUsed(Item* item) {
    if (const int kind = PickupKind(item); kind >= 0) ++pickups[static_cast<size_t>(kind)];
}


namespace {

// The carried weapons with their grades, and the damage dealt by each kind that dealt any.
void ReadWeapons(WeaponC& registry, RunRecord& run) {
    for (const Weapon* w : registry.CurrentWeaponList()) run.weapons.push_back({KindNameOf(w->GetWeaponType()), w->GetLevel(), w->maxGraude});
    for (int k = 0; k < kWeaponTypeCount; ++k) {
        const float dealt = registry.DamageBy(static_cast<WeaponType>(k));
        if (dealt > 0) run.damageByWeapon[KindNameOf(static_cast<WeaponType>(k))] = dealt;
    }
}
}  // namespace

void RunReporter::OnGetWeapon(Weapon* weapon) {
    const char* kind = weapon ? KindNameOf(weapon->GetWeaponType()) : "Null";
    picks_.emplace_back(kind);
    if (running_ && timeline_.picks.size() < timeline_.picks.capacity()) timeline_.picks.emplace_back(RunTime(), kind);
}

void RunReporter::OnLevelEnd(bool win) {
    RunRecord run;
    if (SaveLoadData* data = SLS::Data()) run.level = data->Game.Level.Value();
    run.win = win;
    if (LevelC* level = LevelC::Instance()) {
        if (SesionTimeC* clock = level->sessionTimeC.Get()) run.timeSurvived = clock->time;
        if (EnemysC* horde = level->enemysC.Get()) {
            run.kills = horde->EnemyDeath;
            run.spawned = horde->enemysCount;
            run.peakLiveEnemies = horde->PeakLiveEnemys();
        }
        if (WeaponC* registry = level->weaponC.Get()) ReadWeapons(*registry, run);
        if (ExpirienceC* experience = level->expirienceC.Get()) run.playerLevel = experience->level;
    }
    run.bossesSpawned = bossesSpawned_;
    run.bossKills = bossKills_;
    run.damageTaken = damageTaken_;
    run.damageTakenByMinute = damageTakenByMinute_;
    run.picks = picks_;
    running_ = false;
    ReadWaves();
    director_ = nullptr;
    run.timeline = std::move(timeline_);
    timeline_ = RunTimeline();
    for (size_t k = 0; k < pickups.size(); ++k) run.pickups[kPickupKinds[k]] = pickups[k];
    if (const SessionRewardUI* reward = world().FindObjectOfType<SessionRewardUI>(true)) {
        run.coins = reward->RewardFor(win).total;
    }
    if (const LevelUpUI* choice = world().FindObjectOfType<LevelUpUI>(true)) {
        run.rerolls = choice->rerollsUsed;
        run.skips = choice->skipsUsed;
        run.banishes = choice->banishesUsed;
    }
    if (const ReviveOfferUI* revive = world().FindObjectOfType<ReviveOfferUI>(true)) run.revives = revive->revivesUsed;
    GameReport::Instance().runs.push_back(std::move(run));
}
