#include "report/RunReporter.h"

#include <algorithm>

#include "app/GameC.h"
#include "report/GameReport.h"
#include "engine/core/ComponentRegistry.h"
#include "app/SLS.h"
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
}

// The spawn names the template; its boss flag is the spawned enemy's.
void RunReporter::OnEnemySpawn(EnemyCharacter* enemy, engine::Vector3) {
    if (enemy && enemy->isBoss) ++bossesSpawned_;
}

void RunReporter::OnEnemyDeath(EnemyCharacter* enemy) {
    if (enemy && enemy->isBoss) ++bossKills_;
}

// Health changes arrive as fractions of the car's full health; a fall is damage taken, down to an empty bar
// (what a killing blow overshoots is not health the car had).
void RunReporter::OnPlayerHelthChange(float fraction) {
    fraction = std::max(fraction, 0.0f);
    const float fall = healthFraction_ - fraction;
    healthFraction_ = fraction;
    LevelC* level = LevelC::Instance();
    if (fall <= 0 || !level) return;
    PlayerC* player = level->playerC.Get();
    const PlayerCharacter* car = player ? player->charecterC.Get() : nullptr;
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
const char* KindName(WeaponType kind) {
    for (const auto& [name, value] : engine::EnumNames<WeaponType>::values) {
        if (value == kind) return name;
    }
    return "Null";
}

// The carried weapons with their grades, and the damage dealt by each kind that dealt any.
void ReadWeapons(WeaponC& registry, RunRecord& run) {
    for (const Weapon* w : registry.CurrentWeaponList()) run.weapons.push_back({KindName(w->GetWeaponType()), w->GetLevel()});
    for (int k = 0; k < kWeaponTypeCount; ++k) {
        const float dealt = registry.DamageBy(static_cast<WeaponType>(k));
        if (dealt > 0) run.damageByWeapon[KindName(static_cast<WeaponType>(k))] = dealt;
    }
}
}  // namespace

void RunReporter::OnGetWeapon(Weapon* weapon) { picks_.emplace_back(weapon ? KindName(weapon->GetWeaponType()) : "Null"); }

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
