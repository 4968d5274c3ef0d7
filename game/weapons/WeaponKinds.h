#pragma once
// The weapon kinds, one row each, numbered from 0 in the order of the rows (data and save records hold the
// numbers' names): the kind's name (its WeaponType value and its name in data), the class that drives it, the
// icon sprite its interface record shows and the function that paints it (game/weapons/WeaponIcons.cpp), and its
// short label in the balance charts. The count, the names, the start-up check of every kind's data, the
// benchmark's tally and the balance script's kinds all come from these rows.
//
// A new kind is a row here plus its data: a template in assets/templates/weapons/, an entry of the game root's
// `weapons` table and a record of its `ItemsUIDates` (name, icon, one text per grade step) in
// assets/scenes/root.json. The executable refuses to start while a row's data is missing, and names what.
#define HORDEDRIVE_WEAPON_KINDS(ROW)                                             \
    ROW(ChainBall, ChainBallWeapon, icon_chain_ball, DrawChainBall, CHAIN)       \
    ROW(Rocket, RocketWeapon, icon_rocket, DrawRocket, ROCKET)                   \
    ROW(MolotovCocktail, MolotovCocktailWeapon, icon_molotov, DrawMolotov, MOLOTOV) \
    ROW(CircularSaw, SawWeapon, icon_saw, DrawSaw, SAW)                          \
    ROW(Drone, DroneWeapon, icon_drone, DrawDrone, DRONE)                        \
    ROW(MachineGun, MashineGunWeapon, icon_machine_gun, DrawMachineGun, MGUN)    \
    ROW(PoisonGas, PoisonGasWeapon, icon_poison_gas, DrawPoisonGas, GAS)
