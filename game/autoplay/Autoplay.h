#pragma once
// --autoplay: a driver that plays through the real interface, as a player would: it taps the buttons that are
// shown (the start screen's and the session end's), so runs follow one another, and it steers the car with the
// on-screen joystick. It acts before each frame.
//
// Level-up policy: when the choice is shown (and has settled), tap the offer that shows the fewest grade stars:
// a new kind while there is room for one, otherwise the carried kind with the lowest grade, so the weapons grow
// evenly; ties go to the leftmost offer.
//
// Steering policy: always keep the joystick held so the car keeps moving; ram a lone enemy close ahead (a
// straggler with few others near it); otherwise turn away from the weight of the crowd around the car. When no
// enemy is close, head for the nearest pickup or closed loot box in reach; wander slowly when there is none.

#include <vector>

#include "autoplay/CrowdGrid.h"
#include "engine/core/Math.h"
#include "engine/runtime/InputDriver.h"

#include "engine/core/Object.h"

class BoxC;
class LevelC;
class LevelUpUI;
namespace engine {
class World;
}

class Autoplay {
public:
    explicit Autoplay(engine::World& world) : world_(world), driver_(world) {}
    // Looks at the screen and queues this frame's touches.
    void BeforeFrame();

private:
    // Taps whatever button leads on; true when a tap was queued.
    bool TapButtons();
    // Taps an offer of the level-up choice by the policy above; true when a tap was queued.
    bool PickOffer();
    // Holds the joystick towards the policy's direction, or lets go when there is no car to drive.
    void Steer();
    // The loaded level's root, looked up again only when it is gone (and then at most every half second).
    LevelC* Level();
    // The nearest pickup or closed box in reach of `p` (x, z), when the way is safe; false when there is none.
    bool PickupTarget(const LevelC& level, engine::Vector3 p, engine::Vector2& out);

    engine::World& world_;
    engine::InputDriver driver_;
    int waitFrames_ = 0;
    float wander_ = 0;                         // heading of the idle wander, degrees
    engine::Vector2 heading_{0, 1};            // the direction held last frame (eased, so the finger is steady)
    std::vector<engine::Vector3> nearby_;      // enemy positions near the car, reused every frame
    CrowdGrid crowd_;                          // nearby_ binned, to count each one's neighbours
    std::vector<bool> rammable_;               // per nearby enemy: not a boss, so worth a ram
    engine::Ref<LevelC> level_;
    engine::Ref<BoxC> boxes_;                  // the level's loot-box spawner, found with the level
    int levelLookupWait_ = 0;
    engine::Ref<LevelUpUI> levelUp_;
    int offerSeenFrame_ = -1;  // frame in which the open choice was first seen
};
