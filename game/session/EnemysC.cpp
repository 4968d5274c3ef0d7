#include "session/EnemysC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AnimationSystem.h"
#include "engine/runtime/World.h"
#include "session/EnemyCharacter.h"
#include "session/EventsC.h"
#include "toolkit/PoolManager.h"

ENGINE_REGISTER_COMPONENT(EnemysC)

void EnemysC::Describe(engine::Fields& f) {
    f("enemysTemplate", enemysTemplate)("bossEnemysTemplate", bossEnemysTemplate)("EnemyDeath", EnemyDeath);
    f("playerPosition", playerPosition)("delay", delay).Range(0, 3600)("SpawnRadius", SpawnRadius)("spawnOffSet", spawnOffSet);
    // 0 enemies to a boss: no bosses.
    f("enemysCount", enemysCount).Range(0, 1000000000)("enemysCountToBoss", enemysCountToBoss).Range(0, 1000000);
}

void EnemysC::Start() {
    GameC* game = GameC::Instance();
    if (game) hub = game->events;
    // Room for the largest horde a run brings at once (the live list, the enemies under this object, their
    // animators), so that a new peak of the horde allocates nothing in play; the hub's lists: ReserveForHorde.
    enemys.reserve(kHordeRoom);
    bosses.reserve(kHordeRoom);
    gameObject().ReserveChildren(kHordeRoom);
    world().GetSystem<engine::AnimationSystem>().Reserve(kHordeRoom + kOtherAnimators);
    if (hub) {
        hub->OnPlayerPosition.Add(this, &EnemysC::OnPlayerPosition);
        hub->OnEnemySpawn.Add(this, &EnemysC::OnEnemySpawn);
        hub->OnEnemyDeath.Add(this, &EnemysC::OnEnemyDeath);
        hub->OnStartSession.Add(this, &EnemysC::OnStartSession);
    }
    if (game) game->OnLevelEnd.Add(this, &EnemysC::OnLevelEnd);
    ReserveForHorde();
}

void EnemysC::ReserveForHorde() {
    // Each enemy in play joins the chase and the freeze, and the nuke while in sight: with room for every enemy
    // the pools hold, no spawn and no enemy coming into view grows a list in play, whichever enemies a run draws.
    PoolManager* pools = PoolManager::Instance();
    if (!hub || !pools) return;
    const auto enemies = static_cast<size_t>(pools->InstancesCarrying<EnemyCharacter>());
    enemys.reserve(enemies);
    bosses.reserve(enemies);
    hub->hordeChase.Reserve(enemies);
    hub->OnItemIce.Reserve(static_cast<size_t>(hub->OnItemIce.Count()) + enemies);
    hub->OnNukeUse.Reserve(static_cast<size_t>(hub->OnNukeUse.Count()) + enemies);
}

void EnemysC::OnDestroy() {
    Unsubscribe();
    StopRoutine(spawnEnemy);
    // Enemies still listed belong to the pools, which outlive this level: they must not point back here.
    for (const engine::Ref<EnemyCharacter>& r : enemys) {
        if (EnemyCharacter* e = r.Get(); e && e->liveIn == this) e->liveIn = nullptr;
    }
}

void EnemysC::Unsubscribe() {
    if (hub) {
        hub->OnPlayerPosition.Remove(this, &EnemysC::OnPlayerPosition);
        hub->OnEnemySpawn.Remove(this, &EnemysC::OnEnemySpawn);
        hub->OnEnemyDeath.Remove(this, &EnemysC::OnEnemyDeath);
        hub->OnStartSession.Remove(this, &EnemysC::OnStartSession);
    }
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Remove(this, &EnemysC::OnLevelEnd);
}

void EnemysC::OnPlayerPosition(engine::Vector3 value) { playerPosition = value; }

void EnemysC::OnStartSession() {
    if (hub) hub->OnStartSession.Remove(this, &EnemysC::OnStartSession);
    if (!spawnsDirected) spawnEnemy = StartRoutine(SpawnEnemy());
}

engine::Routine EnemysC::SpawnEnemy() {
    co_await engine::WaitSeconds(delay);
    for (;;) {
        const bool bossTurn = enemysCount > 0 && enemysCountToBoss > 0 && enemysCount % enemysCountToBoss == 0;
        // Without boss templates a boss turn spawns an ordinary enemy, so the count moves on instead of every
        // later turn being a boss turn that spawns nothing.
        if (!bossTurn || !Spawn(bossEnemysTemplate)) Spawn(enemysTemplate);
        co_await engine::WaitSeconds(delay);
    }
}

bool EnemysC::Spawn(const std::vector<engine::Ref<EnemyCharacter>>& list) {
    if (list.empty()) return false;
    const float theta = engine::Random::Range(-1.0f, 1.0f) * std::numbers::pi_v<float>;
    const engine::Vector3 position = RingPoint(theta);
    EnemyCharacter* enemyTemplate = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].Get();
    SpawnTemplate(enemyTemplate, position);
    return true;
}

engine::Vector3 EnemysC::RingPoint(float theta) const {
    return playerPosition + spawnOffSet + engine::Vector3(SpawnRadius * std::sin(theta), 0, SpawnRadius * std::cos(theta));
}

void EnemysC::SpawnTemplate(EnemyCharacter* enemyTemplate, engine::Vector3 position) {
    if (hub) hub->EnemySpawn(enemyTemplate, position);
    if (enemysCount < INT_MAX) ++enemysCount;  // a count at its limit stays there
}

void EnemysC::OnEnemySpawn(EnemyCharacter* enemy, engine::Vector3 position) {
    PoolManager* pools = PoolManager::Instance();
    if (!pools || !enemy) return;
    EnemyCharacter* instance = pools->ReuseObject(enemy, &transform());
    if (!instance) return;
    instance->transform().SetPosition(position);
    enemys.emplace_back(instance);
    if (instance->isBoss) bosses.emplace_back(instance);
    instance->liveIn = this;
    peakLive = std::max(peakLive, static_cast<int>(enemys.size()));
    instance->Init();
}

void EnemysC::OnEnemyDeath(EnemyCharacter* enemy) {
    ++EnemyDeath;
    if (!enemy) return;
    if (enemy->liveIn == this) {
        // By handle: a live enemy's is its own, and comparing them reads the list alone, where resolving every
        // entry of a horde read an entry of the handle table and a component each.
        const engine::Handle dying = enemy->handle();
        const auto same = [dying](const engine::Ref<EnemyCharacter>& r) { return r.handle() == dying; };
        if (auto it = std::find_if(enemys.begin(), enemys.end(), same); it != enemys.end()) enemys.erase(it);
        if (enemy->isBoss) {
            if (auto it = std::find_if(bosses.begin(), bosses.end(), same); it != bosses.end()) bosses.erase(it);
        }
        enemy->liveIn = nullptr;
    }
    enemy->Destroy();
}

void EnemysC::OnLevelEnd(bool win) {
    (void)win;
    StopRoutine(spawnEnemy);
    // Destroy() may not touch the list: the flag is cleared first and the list emptied afterwards.
    for (const engine::Ref<EnemyCharacter>& r : enemys) {
        if (EnemyCharacter* e = r.Get()) {
            e->liveIn = nullptr;
            e->Destroy();
        }
    }
    enemys.clear();
    bosses.clear();
}

EnemyCharacter* EnemysC::GetEnemy(engine::SceneObject* enemyObject) const {
    if (!enemyObject) return nullptr;
    // The flag mirrors membership of the live list, so the look-up costs no scan of the horde.
    EnemyCharacter* e = enemyObject->GetComponent<EnemyCharacter>();
    return e && e->liveIn == this ? e : nullptr;
}
