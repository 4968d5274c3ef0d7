#pragma once
// The coin flight: ten pooled coin images burst out of a point of the interface and fly to the coin counter; the
// caller hears when the last one has arrived (and then adds the coins to the balance).
//
// Positions are screen pixels (an interface element's world position); burst radius and flight speed are in
// reference pixels of a 1080-pixel-wide screen and scale with the screen width, so a flight takes as long on
// every screen. The first wait is real time; the burst and the flight run on game time. Calls may overlap: each
// has its own coins and its own completion. The coin pool must hold ten coins per overlapping call.

#include <functional>

#include "app/MonoSingleton.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/PoolObject.h"

class CoinsAnimator : public MonoSingleton<CoinsAnimator> {
    ENGINE_COMPONENT(CoinsAnimator)
public:
    static constexpr int kCoinCount = 10;  // coins per flight

    engine::Ref<engine::RectTransform> target;  // destination (the coin counter's icon); coins are laid under it
    engine::Ref<PoolObject> coinTemplate;       // the coin image template; a pool of it must exist
    float radius = 0;                           // burst radius, reference pixels
    float delayTime = 0;                        // seconds of real time before the burst
    float popUpTime = 0;                        // seconds of the burst movement
    float moveDelay = 0;                        // seconds before a coin starts flying to the target
    engine::Ease popupEase = engine::kDefaultEase;  // easing of the burst
    engine::Ease moveEase = engine::kDefaultEase;   // easing of the flight
    float moveSpeed = 1000;                     // flight speed, reference pixels per second
    // Where the coins lie while they fly (default none: under `target`). The coin counter sits in the HUD, below
    // the screens that hand out coins; a layer above them keeps the coins in sight all the way.
    engine::Ref<engine::RectTransform> flightLayer;

    void Describe(engine::Fields& f) override;

    // Flies ten coins from `spawnPosition` (screen pixels) to the target; `onComplete` (if any) once the tenth has
    // been returned to its pool. Nothing without a target; without a coin pool, `onComplete` runs at once.
    // With `unscaledTime` the burst and the flight run on unscaled time too (a screen that pays while paused).
    void Animate(engine::Vector3 spawnPosition, std::function<void()> onComplete, bool unscaledTime = false);
    // Screen width / 1080.
    float GetScreenCoef() const;

private:
    engine::Routine AnimateRoutine(engine::Vector3 spawnPosition, std::function<void()> onComplete, bool unscaled);
    engine::Routine CoinRoutine(engine::Ref<PoolObject> coin, int frameDelay, engine::Vector3 spawnPosition,
                                bool unscaled);
};
