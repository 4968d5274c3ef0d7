#pragma once
// A source of levels.

#include "engine/core/Event.h"

class ILevelProvider {
public:
    virtual ~ILevelProvider() = default;
    // Raised with the loaded level's scene build index.
    engine::Event<int> OnLevelLoaded;
    // The number of levels.
    virtual int LevelsCount() const = 0;
    // Loads level `number` (1 to LevelsCount).
    virtual void LoadLevel(int number) = 0;
};
