#include "garage/Garage.h"

#include <algorithm>

#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/World.h"
#include "garage/ReviveOfferUI.h"
#include "pickups/BoxC.h"
#include "pickups/CollectrorC.h"
#include "session/EventsC.h"
#include "session/ExpirienceC.h"
#include "session/LevelC.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"
#include "weapons/LevelUpUI.h"

ENGINE_REGISTER_COMPONENT(Garage)

float GarageUpgrade::Shown(int rank) const {
    const float value = perRank * static_cast<float>(rank);
    switch (effect) {
    case GarageEffect::Revive:
    case GarageEffect::ChoiceCharges:
        return value;
    default:
        return value * 100;
    }
}

void Garage::Describe(engine::Fields& f) { f("upgrades", upgrades); }

void Garage::Start() {
    if (GameC* game = GameC::Instance()) hub_ = game->events;
    if (EventsC* hub = hub_.Get()) hub->OnStartSession.Add(this, &Garage::OnStartSession);
}

void Garage::OnDestroy() {
    if (EventsC* hub = hub_.Get()) hub->OnStartSession.Remove(this, &Garage::OnStartSession);
}

const GarageUpgrade* Garage::Find(const std::string& id) const {
    for (const GarageUpgrade& u : upgrades) {
        if (u.id == id) return &u;
    }
    return nullptr;
}

int Garage::Rank(const GarageUpgrade& upgrade) const {
    SaveLoadData* data = SLS::Data();
    if (!data) return 0;
    return std::clamp(data->Garage.Rank(upgrade.id), 0, upgrade.MaxRank());
}

bool Garage::Buy(const std::string& id) {
    const GarageUpgrade* upgrade = Find(id);
    SaveLoadData* data = SLS::Data();
    if (!upgrade || !data) return false;
    const int rank = Rank(*upgrade);
    if (rank >= upgrade->MaxRank()) return false;
    const int price = upgrade->PriceAfter(rank);
    if (price < 0 || data->Game.Coins.Value() < price) return false;
    data->Game.Coins.SetValue(data->Game.Coins.Value() - price);
    data->Garage.SetRank(id, rank + 1);
    SLS::Save();  // a purchase is written at once, as one record: the coins and the rank together
    OnChanged.Raise();
    return true;
}

GarageBonuses Garage::Bonuses() const {
    GarageBonuses b;
    for (const GarageUpgrade& u : upgrades) {
        const float amount = u.perRank * static_cast<float>(Rank(u));
        switch (u.effect) {
        case GarageEffect::MaxHealth: b.health += amount; break;
        case GarageEffect::Armour: b.damageTaken = std::max(0.0f, b.damageTaken - amount); break;
        case GarageEffect::Speed: b.speed += amount; break;
        case GarageEffect::CollectorRadius: b.collector += amount; break;
        case GarageEffect::Experience: b.experience += amount; break;
        case GarageEffect::Luck: b.luck += amount; break;
        case GarageEffect::Revive: b.revives += static_cast<int>(amount); break;
        case GarageEffect::ChoiceCharges: b.charges += static_cast<int>(amount); break;
        }
    }
    return b;
}

void Garage::OnStartSession() {
    if (LevelC* level = world().FindObjectOfType<LevelC>()) ApplyTo(*level);
}

void Garage::ApplyTo(LevelC& level) {
    const GarageBonuses b = Bonuses();
    applied = b;
    if (PlayerC* player = level.playerC.Get()) {
        if (PlayerCharacter* car = player->charecterC.Get()) {
            car->maxHelth *= b.health;
            car->helth = car->maxHelth;
            car->damageTaken = b.damageTaken;
            car->MaxSpeed *= b.speed;
            if (EventsC* hub = hub_.Get()) hub->PlayerHelthChange(1);
        }
    }
    if (CollectrorC* collector = level.collectrorC.Get()) {
        if (engine::SphereCollider* sphere = collector->trigger.Get()) sphere->SetRadius(sphere->radius() * b.collector);
    }
    if (ExpirienceC* experience = level.expirienceC.Get()) experience->gainScale = b.experience;
    if (BoxC* boxes = world().FindObjectOfType<BoxC>()) boxes->spawnRate *= b.luck;
    if (ReviveOfferUI* revive = world().FindObjectOfType<ReviveOfferUI>(true)) revive->SetRevives(b.revives);
    if (LevelUpUI* choice = world().FindObjectOfType<LevelUpUI>(true)) choice->SetCharges(b.charges, b.charges, b.charges);
}
