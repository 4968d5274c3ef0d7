#include "weapons/WeaponC.h"

#include <algorithm>

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "session/EventsC.h"
#include "weapons/Weapon.h"

ENGINE_REGISTER_COMPONENT(WeaponC)

void WeaponC::Describe(engine::Fields& f) {
    f("currentWeapons", currentWeapons)("MaxWeaponsNamber", MaxWeaponsNamber).Range(0, 1000);
}

void WeaponC::Start() {
    if (GameC* game = GameC::Instance()) hub = game->events;
    // Room for a full load up front, so that appending a granted weapon does not reallocate the
    // list while a listener walks it.
    weaponList.reserve(static_cast<size_t>(std::max(MaxWeaponsNamber, static_cast<int>(currentWeapons.size()))));
    EventsC* events = hub.Get();
    if (!events) return;
    // Both handlers are added before the request below, since this registry is what answers it.
    events->OnGetWeapon.Add(this, &WeaponC::OnGetWeapon);
    events->OnReqwestWeapon.Add(this, &WeaponC::OnReqwestWeapon);
    // Once, so that the carried-weapons display shows the starting weapons.
    events->ReqwestWeapon();
}

void WeaponC::OnDestroy() {
    if (EventsC* events = hub.Get()) {
        events->OnGetWeapon.Remove(this, &WeaponC::OnGetWeapon);
        events->OnReqwestWeapon.Remove(this, &WeaponC::OnReqwestWeapon);
    }
}

void WeaponC::Update() {
    using Korvane::DeveloperUtilities::DeveloperKeys;
    if (!DeveloperKeys::GetKeyDown(DeveloperKeys::kGrantWeapon)) return;
    GameC* game = GameC::Instance();
    EventsC* events = hub.Get();
    if (!game || !events) return;
    for (const engine::Ref<Weapon>& templ : game->weapons) {
        if (!templ) continue;
        bool carried = false;
        for (const engine::Ref<Weapon>& w : currentWeapons) carried = carried || (w && w->GetWeaponType() == templ->GetWeaponType());
        if (carried) continue;
        events->GetWeapon(templ.Get());
        return;
    }
}

void WeaponC::OnGetWeapon(Weapon* weaponTemplate) {
    const bool granted = SetWeapon(weaponTemplate);
    if (EventsC* events = hub.Get()) events->IsGetedWeapon(granted);
}

bool WeaponC::SetWeapon(Weapon* newWeapon) {
    if (!newWeapon) return false;
    for (const engine::Ref<Weapon>& ref : currentWeapons) {
        Weapon* carried = ref.Get();
        if (carried && carried->GetWeaponType() == newWeapon->GetWeaponType()) {
            // The result is ignored: a weapon already at its highest grade stays as it is and the
            // grant still succeeds.
            carried->NextGraude();
            return true;
        }
    }
    // Checked only after the search above, so a full car can still upgrade what it carries.
    // Entries whose weapon is gone also count towards the limit.
    if (static_cast<int>(currentWeapons.size()) >= MaxWeaponsNamber) return false;
    engine::SceneObject* copy = world().Instantiate(newWeapon->gameObject(), &transform());
    if (!copy) return false;
    // The identity rotation lines the copy up with the registry, whatever rotation the template
    // had.
    copy->transform.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    Weapon* weapon = copy->GetComponent<Weapon>();
    if (!weapon) return false;
    currentWeapons.emplace_back(weapon);
    // Appended rather than rebuilt: a listener may be walking the list it was given when a grant comes in.
    weaponList.push_back(weapon);
    return true;
}

void WeaponC::OnReqwestWeapon() {
    if (EventsC* events = hub.Get()) events->ReqwestWeaponResult(CurrentWeaponList());
}

const std::vector<Weapon*>& WeaponC::CurrentWeaponList() {
    // The sizes are compared first, which keeps the indexing in the loop within both lists. If one
    // of three references has emptied, the list is rebuilt with two pointers, and then again on
    // each call, because the sizes now differ.
    bool same = weaponList.size() == currentWeapons.size();
    for (size_t i = 0; same && i < weaponList.size(); ++i) same = currentWeapons[i].Get() == weaponList[i];
    if (same) return weaponList;
    weaponList.clear();
    for (const engine::Ref<Weapon>& ref : currentWeapons) {
        if (Weapon* w = ref.Get()) weaponList.push_back(w);
    }
    return weaponList;
}

void WeaponC::AddDamage(WeaponType kind, float amount) {
    const int i = static_cast<int>(kind);
    // A kind outside the table is dropped here and reads as zero in DamageBy, so neither indexes
    // past the array.
    if (i < 0 || i >= static_cast<int>(damageByKind.size())) return;
    damageByKind[static_cast<size_t>(i)] += amount;
}

float WeaponC::DamageBy(WeaponType kind) const {
    const int i = static_cast<int>(kind);
    if (i < 0 || i >= static_cast<int>(damageByKind.size())) return 0;
    return damageByKind[static_cast<size_t>(i)];
}
