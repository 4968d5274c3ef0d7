#pragma once
// Object tags the game looks for.

class ObjectTags {
public:
    static constexpr const char* Player = "Player";  // the player's object
};
