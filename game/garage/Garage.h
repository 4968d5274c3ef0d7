#pragma once
// The garage: upgrades bought with coins between runs. The upgrades are data (this component's list, in the root
// scene); the bought ranks live in the save record (`Garage.Ranks`, by upgrade id). Ranks bought before a run
// apply when it starts (the tap on the title screen): the car's health, armour and top speed, the collector's
// reach, the experience gained, the loot boxes' rate, the revives and the level-up's choice charges.
//
// With no rank bought (a new player, or an empty list) a run plays exactly as without the garage.

#include <string>
#include <vector>

#include "app/MonoSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "garage/GarageUpgrade.h"

class EventsC;
class LevelC;

// What the bought ranks come to in one run.
struct GarageBonuses {
    float health = 1;        // the car's health factor
    float damageTaken = 1;   // the share of contact damage the car takes
    float speed = 1;         // the car's top speed factor
    float collector = 1;     // the collector's radius factor
    float experience = 1;    // experience factor
    float luck = 1;          // loot box rate factor
    int revives = 0;         // revives in a run
    int charges = 0;         // rerolls, skips and banishes, each, at the level-up
};

class Garage : public MonoSingleton<Garage> {
    ENGINE_COMPONENT(Garage)
public:
    std::vector<GarageUpgrade> upgrades;  // in the order the garage shows them

    void Describe(engine::Fields& f) override;

    // The upgrade with `id`, or nullptr.
    const GarageUpgrade* Find(const std::string& id) const;
    // The bought rank of `id`, held to the upgrade's ranks (0 without a save record).
    int Rank(const GarageUpgrade& upgrade) const;
    // Buys the next rank of `id` when there is one and the balance pays for it; the record is written at once.
    // False (and nothing changes) otherwise.
    bool Buy(const std::string& id);
    // What the bought ranks come to.
    GarageBonuses Bonuses() const;
    // Applies the bought ranks to the run of `level` (what OnStartSession does).
    void ApplyTo(LevelC& level);

    // Raised after every purchase.
    engine::Event<> OnChanged;

    GarageBonuses applied;  // what the running run started with (run time only)

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartSession();
    engine::Ref<EventsC> hub_;
};
