#pragma once
// Shortcut to the save record for the rest of the game.

#include "app/SaveLoadData.h"

class SLS {
public:
    // The save system's record (nullptr when there is no save system).
    static SaveLoadData* Data();
    // A forced write.
    static void Save();
};
