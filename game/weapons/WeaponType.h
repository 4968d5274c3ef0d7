#pragma once
// Weapon kinds: the enumeration, its names and its count, made from the rows of weapons/WeaponKinds.h.

#include <iterator>

#include "engine/core/Fields.h"
#include "weapons/WeaponKinds.h"

enum class WeaponType : int {
    Null = -1,
#define HORDEDRIVE_KIND_VALUE(kind, ...) kind,
    HORDEDRIVE_WEAPON_KINDS(HORDEDRIVE_KIND_VALUE)
#undef HORDEDRIVE_KIND_VALUE
};

// Kinds are numbered 0 .. kWeaponTypeCount - 1; everything that goes through every kind (the level-up offers,
// the damage tally, the report) counts with this.
#define HORDEDRIVE_KIND_ONE(...) +1
inline constexpr int kWeaponTypeCount = 0 HORDEDRIVE_WEAPON_KINDS(HORDEDRIVE_KIND_ONE);
#undef HORDEDRIVE_KIND_ONE

// The rows' names and labels, for what lists every kind at run time (the start-up check, the simulation summary).
struct WeaponKindRow {
    WeaponType kind;
    const char* name;        // "ChainBall"
    const char* className;   // "ChainBallWeapon"
    const char* icon;        // "icon_chain_ball"
    const char* chartLabel;  // "CHAIN"
};
inline constexpr WeaponKindRow kWeaponKinds[] = {
#define HORDEDRIVE_KIND_ROW(kind, cls, icon, painter, label) {WeaponType::kind, #kind, #cls, #icon, #label},
    HORDEDRIVE_WEAPON_KINDS(HORDEDRIVE_KIND_ROW)
#undef HORDEDRIVE_KIND_ROW
};
static_assert(std::size(kWeaponKinds) == kWeaponTypeCount);
// The first seven kinds keep their numbers: a new kind is a row after them.
static_assert(static_cast<int>(WeaponType::ChainBall) == 0 && static_cast<int>(WeaponType::PoisonGas) == 6);

#define HORDEDRIVE_KIND_NAME(kind, ...) , {#kind, WeaponType::kind}
ENGINE_ENUM_NAMES(WeaponType, {"Null", WeaponType::Null} HORDEDRIVE_WEAPON_KINDS(HORDEDRIVE_KIND_NAME))
#undef HORDEDRIVE_KIND_NAME
