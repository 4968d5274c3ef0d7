// The car: driving model, damage, healing, speed boosts and destruction.

#include <gtest/gtest.h>

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "engine/core/Math.h"
#include "engine/runtime/InputDriver.h"
#include "game/CarFixture.h"

using namespace engine;

namespace {

// Keeps what the car's events report, in the order they arrive, so that a test can check both the
// values and how often an event was raised.
struct HubLog {
    std::vector<float> fractions;
    int deaths = 0;
    std::vector<bool> levelEnds;
    void Fraction(float v) { fractions.push_back(v); }
    void Death(Vector3) { ++deaths; }
    void LevelEnd(bool win) { levelEnds.push_back(win); }
};

// Hooks the log to the player's health and death events and to the level end event. The base
// fixture is constructed first, so hub and game exist by the time the handlers are added.
class PlayerCharacterTest : public CarFixture {
protected:
    PlayerCharacterTest() {
        hub->OnPlayerHelthChange.Add(&log, &HubLog::Fraction);
        hub->OnPlayerDeath.Add(&log, &HubLog::Death);
        game->OnLevelEnd.Add(&log, &HubLog::LevelEnd);
    }
    HubLog log;
};

// Losing 10 units per second each second, a car at 10 needs one second, 60 steps, to stop. The
// distance is v * v / (2 * brake) = 100 / 20 = 5 units.
TEST_F(PlayerCharacterTest, ReleasedAtFullSpeedStopsAfterOneSecondAboutFiveUnitsOn) {
    car->speed = car->MaxSpeed;  // 10, brake 10
    const Vector3 start = car->Position();
    hub->PlayerMoveStop();
    int frames = 0;
    // The bound of 200 keeps a car that never stops from hanging the test; the frame count check
    // then fails instead.
    while (car->speed > 0 && frames < 200) {
        world.Step();
        ++frames;
    }
    Frames(2);  // the last kinematic move lands at the next physics step
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_NEAR(glm::length(car->Position() - start), 5.0f, 0.2f);
    EXPECT_NEAR(car->Position().x, start.x, 1e-4f) << "braking coasts straight on";
}

// The allowed turn is speed / speedQ = 10 / 5 = 2 degrees. Five steps turn the car only 10 degrees
// towards a target at its right, so the limit applies on every step and no step comes out shorter.
TEST_F(PlayerCharacterTest, TurnsAtMostSpeedOverSpeedQDegreesPerStep) {
    car->speed = 10;  // speedQ 5: 2 degrees per step
    Quaternion before = body->rotation();
    for (int i = 0; i < 5; ++i) {
        Drive({1, 0, 0});
        const Quaternion after = body->rotation();
        EXPECT_NEAR(Angle(before, after), 2.0f, 0.01f) << "step " << i;
        before = after;
    }
}

// The input is diagonal but only about 0.085 long. The car must follow its own heading, so x stays
// put while z grows by about 10 units/s * 10/60 s = 1.67, above the 1.5 asked for.
TEST_F(PlayerCharacterTest, TiltBelowDeadZoneMovesStraightWithoutTurningWheelsOrBody) {
    car->speed = 10;
    const Quaternion heading = body->rotation();
    const Quaternion wheel = car->rotateWheels[0]->transform.rotation();
    const Vector3 start = car->Position();
    for (int i = 0; i < 10; ++i) Drive({0.06f, 0, 0.06f});
    // One more physics step, so that the last kinematic move shows in the position.
    world.Step();
    EXPECT_LT(Angle(heading, body->rotation()), 1e-3f);
    EXPECT_LT(Angle(wheel, car->rotateWheels[0]->transform.rotation()), 1e-3f);
    EXPECT_GT(car->Position().z - start.z, 1.5f);
    EXPECT_NEAR(car->Position().x, start.x, 1e-4f);
}

// Half a second of holding gives 5, a gain of 10 per second. After 90 frames that would be 15
// without the cap, so the second check proves the limit. The zero vector shows that holding alone
// accelerates.
TEST_F(PlayerCharacterTest, HoldingAcceleratesToTopSpeedAndStays) {
    hub->PlayerMoveStart(Vector3(0));
    Frames(30);
    EXPECT_NEAR(car->speed, 5, 0.2f);
    Frames(60);
    EXPECT_FLOAT_EQ(car->speed, car->MaxSpeed);
}

// From 100, a hit of 30 leaves 70 and reports 0.7; a hit of 120 then leaves -50 and reports -0.5.
// Health is not clamped at zero, so listeners must cope with a negative fraction.
TEST_F(PlayerCharacterTest, DamageReportsTheFractionAndOvershootGoesNegative) {
    hub->DamagePlayer(30);
    EXPECT_FLOAT_EQ(car->helth, 70);
    hub->DamagePlayer(120);
    EXPECT_FLOAT_EQ(car->helth, -50);
    ASSERT_EQ(log.fractions.size(), 2u);
    EXPECT_FLOAT_EQ(log.fractions[0], 0.7f);
    EXPECT_FLOAT_EQ(log.fractions[1], -0.5f);
    EXPECT_TRUE(car->isDeath);
    EXPECT_EQ(log.deaths, 1);
    hub->DamagePlayer(10);
    // A share of 1 is a full heal, so one that got through would change the health visibly.
    hub->ItemHealth(1);
    EXPECT_FLOAT_EQ(car->helth, -50) << "damage and healing after destruction are ignored";
    EXPECT_EQ(log.deaths, 1);
}

// Both hits land in the same frame, while the first flash is still running. Halfway up the rise
// the colour must lie below the damage colour, and 48 frames after the hits it must be back at the
// default with no tween left.
TEST_F(PlayerCharacterTest, HitFlashesTheBodyAndFlashesDoNotStack) {
    LevelC* level = LevelC::Instance();
    hub->DamagePlayer(1);
    hub->DamagePlayer(1);
    Frames(8);  // 0.13 s into the 0.25 s rise
    const Color mid = car->carMaterial->emission;
    EXPECT_GT(mid.x, 0.2f);
    EXPECT_LT(mid.x, level->emissionDamageColor.x);
    Frames(40);
    EXPECT_FALSE(car->emissionTween.IsActive());
    EXPECT_NEAR(car->carMaterial->emission.x, level->emissionDefoultColor.x, 1e-4f);
}

// The share counts against the maximum of 100, not the current health: 50 + 0.25 * 100 = 75, where
// a share of the current 50 would give 62.5. 90 + 25 is cut to 100. A share of zero still reports:
// the last entry must become 0.1 after the 0.75 before it.
TEST_F(PlayerCharacterTest, HealingIsAShareOfMaximumHealthCappedAtTheMaximum) {
    struct Case {
        float start, share, expected;
    };
    for (const Case c : {Case{90, 0.25f, 100}, Case{50, 0.25f, 75}, Case{10, 0, 10}}) {
        car->helth = c.start;
        hub->ItemHealth(c.share);
        EXPECT_FLOAT_EQ(car->helth, c.expected) << c.start << " + " << c.share;
        EXPECT_FLOAT_EQ(log.fractions.back(), c.expected / 100);
    }
}

// The first boost alone would end at 5 s. The second, taken at 2 s, moves the end to 7 s: the
// multiplier still holds at 414 frames (6.9 s) and is gone at 426 (7.1 s). Durations that added up
// would run to 10 s and fail the last check.
TEST_F(PlayerCharacterTest, ASecondBoostRestartsTheFullDuration) {
    hub->ItemTire(5);
    EXPECT_FLOAT_EQ(car->speedMyltiplayer, 1.5f);
    Frames(120);  // 2 s
    hub->ItemTire(5);
    Frames(60 * 5 - 6);  // just before 7 s after the first
    EXPECT_FLOAT_EQ(car->speedMyltiplayer, 1.5f);
    Frames(12);
    EXPECT_FLOAT_EQ(car->speedMyltiplayer, 1.0f);
}

// The boost multiplies the driven distance and not the speed field: 6 * 1.5 = 9 units in one
// second.
TEST_F(PlayerCharacterTest, BoostSpeedsUpTheDrive) {
    car->speed = 6;
    hub->ItemTire(10);
    const Vector3 start = car->Position();
    for (int i = 0; i < 60; ++i) Drive({0, 0, 1});
    world.Step();
    EXPECT_NEAR(car->Position().z - start.z, 9.0f, 0.2f);
}

// The loss is bracketed around one second: nothing at 57 frames (0.95 s), exactly one level end at
// 63 (1.05 s).
TEST_F(PlayerCharacterTest, DestructionThrowsPartsAndEndsInALossOneSecondLater) {
    car->OnDeath();
    EXPECT_TRUE(car->isDeath);
    EXPECT_EQ(log.deaths, 1);
    EXPECT_EQ(part->transform().parent(), nullptr) << "loose parts are detached";
    EXPECT_FALSE(part->isKinematic());
    Frames(57);
    EXPECT_TRUE(log.levelEnds.empty());
    Frames(6);
    ASSERT_EQ(log.levelEnds.size(), 1u);
    EXPECT_FALSE(log.levelEnds[0]);
    // Speed is forced back up so that standing still can only come from the destroyed state.
    car->speed = 10;
    const Vector3 at = car->Position();
    Drive({1, 0, 0});
    world.Step();
    EXPECT_EQ(car->Position(), at) << "a destroyed car no longer drives";
}

TEST_F(PlayerCharacterTest, TheDestroyKeyDoesNothingUnlessTheDeveloperKeysAreOn) {
    InputDriver driver(world);
    driver.TapKey(Korvane::DeveloperUtilities::DeveloperKeys::kDestroyCar);
    Frames(3);
    EXPECT_FALSE(car->isDeath) << "a player's key must not wreck the car";
    // Nor does steering right with the developer keys on (D once did both).
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(true);
    driver.TapKey(Key::D);
    Frames(3);
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(false);
    EXPECT_FALSE(car->isDeath);
}

TEST_F(PlayerCharacterTest, DeveloperKeyDestroysTheCarOnce) {
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(true);
    InputDriver driver(world);
    driver.TapKey(Korvane::DeveloperUtilities::DeveloperKeys::kDestroyCar);
    Frames(3);
    EXPECT_TRUE(car->isDeath);
    driver.TapKey(Korvane::DeveloperUtilities::DeveloperKeys::kDestroyCar);
    Frames(70);
    EXPECT_EQ(log.deaths, 1);
    EXPECT_EQ(log.levelEnds.size(), 1u);
    Korvane::DeveloperUtilities::DeveloperKeys::SetEnabled(false);
}

}  // namespace
