#include "app/RunReporter.h"

#include "app/GameC.h"
#include "app/GameReport.h"
#include "engine/core/ComponentRegistry.h"
#include "app/SLS.h"
#include "pickups/ItemExperience.h"
#include "pickups/ItemFire.h"
#include "pickups/ItemHelth.h"
#include "pickups/ItemIce.h"
#include "pickups/ItemMagnet.h"
#include "pickups/ItemNuke.h"
#include "pickups/ItemTire.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/ExpirienceC.h"
#include "session/SesionTimeC.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponC.h"

ENGINE_REGISTER_COMPONENT(RunReporter)

namespace {
// The order is shared with the indices PickupKind returns and the seven counters in pickups; a new
// kind has to be added in all three places.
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
    }
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Add(this, &RunReporter::OnLevelEnd);
}

void RunReporter::OnDestroy() {
    if (hub) {
        hub->OnStartSession.Remove(this, &RunReporter::OnStartSession);
        hub->OnGetWeapon.Remove(this, &RunReporter::OnGetWeapon);
        hub->OnItemUsed.Remove(this, &RunReporter::OnItemUsed);
    }
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Remove(this, &RunReporter::OnLevelEnd);
}

void RunReporter::OnStartSession() {
    ++GameReport::Instance().sessionsStarted;
    picks_.clear();
    pickups.fill(0);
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
    // The cast relies on the weapon kinds being numbered from 0 without gaps up to
    // kWeaponTypeCount.
    for (int k = 0; k < kWeaponTypeCount; ++k) {
        const float dealt = registry.DamageBy(static_cast<WeaponType>(k));
        if (dealt > 0) run.damageByWeapon[KindName(static_cast<WeaponType>(k))] = dealt;
    }
}
}  // namespace

// A null weapon is still entered, as "Null", so the list keeps one entry per event.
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
    run.picks = picks_;
    for (size_t k = 0; k < pickups.size(); ++k) run.pickups[kPickupKinds[k]] = pickups[k];
    GameReport::Instance().runs.push_back(std::move(run));
}
