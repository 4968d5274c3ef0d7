#pragma once
// One upgrade of the garage, as the designer writes it: what it improves, by how much per rank, and the price of
// every rank (its number of ranks is the number of prices).

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/Sprite.h"

// What an upgrade improves.
enum class GarageEffect {
    MaxHealth,        // the car's health, a share more per rank
    Armour,           // the contact damage the car takes, a share less per rank
    Speed,            // the car's top speed, a share more per rank
    CollectorRadius,  // the collector's reach, a share more per rank
    Experience,       // experience gained, a share more per rank
    Luck,             // loot boxes come more often, a share more per rank
    Revive,           // revives in a run, `perRank` per rank
    ChoiceCharges,    // rerolls, skips and banishes at the level-up, `perRank` of each per rank
};
ENGINE_ENUM_NAMES(GarageEffect, {"MaxHealth", GarageEffect::MaxHealth}, {"Armour", GarageEffect::Armour},
                  {"Speed", GarageEffect::Speed}, {"CollectorRadius", GarageEffect::CollectorRadius},
                  {"Experience", GarageEffect::Experience}, {"Luck", GarageEffect::Luck},
                  {"Revive", GarageEffect::Revive}, {"ChoiceCharges", GarageEffect::ChoiceCharges})

struct GarageUpgrade {
    std::string id;            // the key of its rank in the save record (never renamed once shipped)
    std::string name;          // shown on its row
    std::string description;   // on its row: {0} the effect at the next rank, {1} at the bought one
    GarageEffect effect = GarageEffect::MaxHealth;
    float perRank = 0;         // the effect of one rank (0.1: a tenth more)
    std::vector<int> prices;   // the price of rank 1, 2, ...
    engine::Sprite icon;       // shown on its row

    void Describe(engine::Fields& f) {
        f("id", id)("name", name)("description", description)("effect", effect)("perRank", perRank);
        f("prices", prices)("icon", icon);
    }
    int MaxRank() const { return static_cast<int>(prices.size()); }
    // The price of the rank after `rank`; 0 when there is none.
    int PriceAfter(int rank) const { return rank >= 0 && rank < MaxRank() ? prices[rank] : 0; }
    // The effect at `rank`, in the form its description shows (a share as a percentage, a count as it is).
    float Shown(int rank) const;
};
