#pragma once
// The gameplay event hub: the switchboard of a run. Gameplay components do not hold references to one another;
// they raise and handle these events instead. The hub holds nothing but the handler lists and decides nothing:
// each raise operation calls the handlers of its event (none: nothing happens). Handlers follow the multicast
// rules of engine::Event (order added, list taken at the start of a raise, duplicates, latest removed first).

#include <vector>

#include "app/ImprovedBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "session/HordeChase.h"

class EnemyCharacter;
class Item;
class PoolParticle;
class Weapon;

class EventsC : public ImprovedBehaviour {
    ENGINE_COMPONENT(EventsC)
public:
    // A request to advance: ExpirienceC answers it by raising OnLevelUped with the new level.
    engine::Event<> OnLevelUp;
    void LevelUp() { OnLevelUp.Raise(); }

    engine::Event<int> OnLevelUped;
    void LevelUped(int value) { OnLevelUped.Raise(value); }

    // Carries the amount gained, not the running total.
    engine::Event<float> OnExpirienceUp;
    void ExpirienceUp(float value) { OnExpirienceUp.Raise(value); }

    // Carries the filled fraction of the target, which can pass 1 just before a level-up resets it
    // to 0.
    engine::Event<float> OnExpirienceProgress;
    void ExpirienceProgress(float value) { OnExpirienceProgress.Raise(value); }

    // Separate from the renderer callback of the same name that EnemyCharacter overrides.
    engine::Event<> OnBecameVisible;
    void BecameVisible() { OnBecameVisible.Raise(); }

    engine::Event<float> OnPlayerHelthChange;
    void PlayerHelthChange(float value) { OnPlayerHelthChange.Raise(value); }

    engine::Event<engine::Vector3> OnPlayerDeath;
    void PlayerDeath(engine::Vector3 value) { OnPlayerDeath.Raise(value); }

    engine::Event<float> OnDamagePlayer;
    void DamagePlayer(float value) { OnDamagePlayer.Raise(value); }

    engine::Event<engine::Vector3> OnPlayerPosition;
    void PlayerPosition(engine::Vector3 value) { OnPlayerPosition.Raise(value); }
    // The enemies' MoveTo handlers of OnPlayerPosition, run in the event's order as passes over contiguous lists.
    HordeChase hordeChase{OnPlayerPosition};

    engine::Event<> OnGetPlayerTransforn;
    void GetPlayerTransforn() { OnGetPlayerTransforn.Raise(); }

    engine::Event<engine::Transform*> OnPlayerTransforn;
    void PlayerTransforn(engine::Transform* value) { OnPlayerTransforn.Raise(value); }

    engine::Event<engine::Vector3> OnPlayerMoveStart;
    void PlayerMoveStart(engine::Vector3 value) { OnPlayerMoveStart.Raise(value); }

    engine::Event<> OnPlayerMoveStop;
    void PlayerMoveStop() { OnPlayerMoveStop.Raise(); }

    engine::Event<float> OnCollectrorRadiusChange;
    void CollectrorRadiusChange(float value) { OnCollectrorRadiusChange.Raise(value); }

    engine::Event<Weapon*> OnGetWeapon;
    void GetWeapon(Weapon* value) { OnGetWeapon.Raise(value); }

    engine::Event<bool> OnIsGetedWeapon;
    void IsGetedWeapon(bool value) { OnIsGetedWeapon.Raise(value); }

    // The pointer is a template: EnemysC takes a pooled instance made from it and puts that at the
    // given position.
    engine::Event<EnemyCharacter*, engine::Vector3> OnEnemySpawn;
    void EnemySpawn(EnemyCharacter* enemy, engine::Vector3 value) { OnEnemySpawn.Raise(enemy, value); }

    // Carries the live instance, unlike OnEnemySpawn. EnemysC destroys it to its pool while
    // handling this, so later handlers see an enemy already returned.
    engine::Event<EnemyCharacter*> OnEnemyDeath;
    void EnemyDeath(EnemyCharacter* enemy) { OnEnemyDeath.Raise(enemy); }

    // The effect can be null, since an enemy passes its death effect on without checking it.
    engine::Event<PoolParticle*, engine::Vector3> OnPlayVfx;
    void PlayVfx(PoolParticle* vfx, engine::Vector3 value) { OnPlayVfx.Raise(vfx, value); }

    // Carries a template, raised once per entry of an enemy's drop list.
    engine::Event<Item*, engine::Vector3> OnItemSpawn;
    void SpawnItem(Item* item, engine::Vector3 value) { OnItemSpawn.Raise(item, value); }

    engine::Event<Item*> OnItemUsed;
    void ItemUsed(Item* item) { OnItemUsed.Raise(item); }

    // Reaches only the enemies that are on screen, as they subscribe on becoming visible.
    engine::Event<> OnNukeUse;
    void NukeUse() { OnNukeUse.Raise(); }

    engine::Event<engine::Vector3> OnPlayNukeVFX;
    void PlayNukeVFX(engine::Vector3 value) { OnPlayNukeVFX.Raise(value); }

    engine::Event<engine::Vector3> OnItemMagnet;
    void ItemMagnet(engine::Vector3 value) { OnItemMagnet.Raise(value); }

    engine::Event<float> OnItemTire;
    void ItemTire(float value) { OnItemTire.Raise(value); }

    // The value is the length of the freeze in seconds.
    engine::Event<float> OnItemIce;
    void ItemIce(float value) { OnItemIce.Raise(value); }

    engine::Event<engine::Vector3> OnPlayIceVFX;
    void PlayIceVFX(engine::Vector3 value) { OnPlayIceVFX.Raise(value); }

    engine::Event<engine::Vector3> OnPlayMagnetVFX;
    void PlayMagnetVFX(engine::Vector3 value) { OnPlayMagnetVFX.Raise(value); }

    engine::Event<float> OnItemFire;
    void ItemFire(float value) { OnItemFire.Raise(value); }

    engine::Event<float> OnItemHealth;
    void ItemHealth(float value) { OnItemHealth.Raise(value); }

    engine::Event<float, engine::Vector3> OnDamageUI;
    void DamageUI(float value, engine::Vector3 positionvalue) { OnDamageUI.Raise(value, positionvalue); }

    engine::Event<> OnReqwestWeapon;
    void ReqwestWeapon() { OnReqwestWeapon.Raise(); }

    // The list is passed by reference, so a handler that needs it after the call must copy it.
    engine::Event<const std::vector<Weapon*>&> OnReqwestWeaponResult;
    void ReqwestWeaponResult(const std::vector<Weapon*>& weapons) { OnReqwestWeaponResult.Raise(weapons); }

    engine::Event<int> OnTimerTick;
    void TimerTick(int value) { OnTimerTick.Raise(value); }

    // EnemysC unsubscribes on the first raise, so a second one does not start another spawn
    // routine.
    engine::Event<> OnStartSession;
    void StartSession() { OnStartSession.Raise(); }
};
