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
//
// Profiles (`--profile NAME`) change what the driver knows and how often it acts:
// - "classic": the policy above, every frame, with everything within its radii in every direction;
// - "reference": a player's view: only what the main camera shows counts (enemies, pickups, boxes), and the
//   heading is decided again every 200 ms of play, not every frame; at a level-up it takes new kinds until it
//   carries four, then raises the offer with the most stars (a person grows a favourite);
// - "random": the reference player's steering, but it taps a level-up offer at random;
// - "nopickups": the reference player in all but one thing: it never steers toward pickups or loot boxes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "autoplay/CrowdGrid.h"
#include "engine/core/Math.h"
#include "engine/runtime/InputDriver.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"

class BoxC;
class LevelC;
class LevelUpUI;
namespace engine {
class World;
}

enum class AutoplayProfile { Classic, Reference, Random, NoPickups };

// The profile named `name`; false when there is none of that name.
bool ParseAutoplayProfile(std::string_view name, AutoplayProfile& out);
const char* AutoplayProfileName(AutoplayProfile profile);
// Every profile's name, for the command line's help and errors.
const char* AutoplayProfileNames();

class Autoplay {
public:
    explicit Autoplay(engine::World& world, AutoplayProfile profile = AutoplayProfile::Classic, uint64_t seed = 1)
        : world_(world), driver_(world), profile_(profile), picks_(seed) {
        nearby_.reserve(kNearbyRoom);
        rammable_.reserve(kNearbyRoom);
    }
    AutoplayProfile profile() const { return profile_; }
    // Looks at the screen and queues this frame's touches.
    void BeforeFrame();

private:
    static constexpr size_t kNearbyRoom = 4096;  // enemies near the car at once, as the horde's own room
    // Taps whatever button leads on; true when a tap was queued.
    bool TapButtons();
    // Taps an offer of the level-up choice by the policy above; true when a tap was queued.
    bool PickOffer();
    // Holds the joystick towards the policy's direction, or lets go when there is no car to drive.
    void Steer();
    // Eases the held direction toward `wanted` and holds the joystick there.
    void Hold(engine::Vector2 wanted);
    // The loaded level's root, looked up again only when it is gone (and then at most every half second).
    LevelC* Level();
    // The nearest pickup or closed box in reach of `p` (x, z), when the way is safe; false when there is none.
    bool PickupTarget(const LevelC& level, engine::Vector3 p, engine::Vector2& out);
    // The main camera shows `p` (the reference player's knowledge); always true for the classic driver.
    bool Seen(engine::Vector3 p) const;
    bool SeesOnlyTheView() const { return profile_ != AutoplayProfile::Classic; }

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
    AutoplayProfile profile_;
    engine::RandomSource picks_;      // the random picker's draws, apart from the game's own random source
    float nextDecision_ = -1;         // game time of the next decision (the view profiles)
    engine::Vector2 decided_{0, 1};   // the heading decided last
};
