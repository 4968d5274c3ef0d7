#include "session/ExpirienceC.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "Korvane/DeveloperUtilities/DeveloperKeys.h"
#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(ExpirienceC)

void ExpirienceC::Describe(engine::Fields& f) {
    f("level", level)("currentExpirience", currentExpirience)("OffSet", OffSet)("OffSetExp", OffSetExp)("C", C);
    f("K", K)("L", L)("TargetExpirience", TargetExpirience)("levelUp", levelUp);
    f("gainScale", gainScale).Range(0, 1000);
}

float ExpirienceC::GetTargetExpirience() {
    int divisor = L;
    if (divisor == 0) {
        // A zero divisor is a data mistake; dividing by it would stop the game, so read it as 1.
        if (!warnedDivisor_) engine::Log::Warning("ExpirienceC: L is 0; the level targets divide by 1 instead");
        warnedDivisor_ = true;
        divisor = 1;
    }
    // The formula in doubles: exact wherever the 32-bit arithmetic holds, and no overflow where it would wrap
    // (constants near the int limits, or a level far up).
    const double b = static_cast<double>(OffSet) + static_cast<double>(level) * static_cast<double>(K);
    const double target = static_cast<double>(OffSetExp) + std::trunc(b * (static_cast<double>(C) + b) / divisor);
    TargetExpirience = static_cast<float>(std::clamp(target, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    return TargetExpirience;
}

void ExpirienceC::Awake() { GetTargetExpirience(); }

void ExpirienceC::Start() {
    if (GameC* game = GameC::Instance()) hub = game->events;
    if (EventsC* events = hub.Get()) {
        events->OnLevelUp.Add(this, &ExpirienceC::LevelUp);
        events->OnExpirienceUp.Add(this, &ExpirienceC::OnExpirienceUp);
        events->OnPlayerDeath.Add(this, &ExpirienceC::OnPlayerDeath);
    }
}

void ExpirienceC::OnDestroy() {
    if (EventsC* events = hub.Get()) {
        events->OnLevelUp.Remove(this, &ExpirienceC::LevelUp);
        events->OnExpirienceUp.Remove(this, &ExpirienceC::OnExpirienceUp);
        events->OnPlayerDeath.Remove(this, &ExpirienceC::OnPlayerDeath);
    }
}

void ExpirienceC::OnPlayerDeath(engine::Vector3 value) {
    (void)value;
    carDestroyed_ = true;
}

void ExpirienceC::Update() {
    // Developer key: fill the bar, which gives one level.
    using Korvane::DeveloperUtilities::DeveloperKeys;
    if (carDestroyed_ || !DeveloperKeys::GetKeyDown(DeveloperKeys::kFillExperience)) return;
    const float target = GetTargetExpirience();
    if (EventsC* events = hub.Get()) events->ExpirienceUp(target - currentExpirience);
}

void ExpirienceC::OnExpirienceUp(float value) {
    if (carDestroyed_) return;
    currentExpirience += value * gainScale;
    const float target = GetTargetExpirience();
    EventsC* events = hub.Get();
    if (!events) return;
    events->ExpirienceProgress(target != 0 ? currentExpirience / target : 1.0f);
    if (currentExpirience >= target) events->LevelUp();
}

void ExpirienceC::LevelUp() {
    if (carDestroyed_) return;
    if (level < INT_MAX) ++level;  // a level set from data at the limit stays there
    currentExpirience = 0;
    GetTargetExpirience();
    if (EventsC* events = hub.Get()) {
        events->ExpirienceProgress(0);
        events->LevelUped(level);
    }
    if (engine::ParticleSystem* effect = levelUp.Get()) effect->Play();
}
