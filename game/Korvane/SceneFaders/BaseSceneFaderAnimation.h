#pragma once
// The component base of every fader animation.
//
// A level change that has begun must finish whatever the time scale: a restart tapped just before the session end
// (which stops the game) or a developer jump from a paused game would otherwise leave the cover frozen halfway,
// touches blocked, with no load ever starting. So the animations' tweens and waits run on unscaled time unless
// `unscaledTime` is switched off in data (then they run on game time, standing still while the game is paused).

#include "Korvane/SceneFaders/ISceneFaderAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace Korvane::SceneFaders {

class BaseSceneFaderAnimation : public engine::Component, public ISceneFaderAnimation {
public:
    bool unscaledTime = true;  // tweens and waits run on unscaled time (the cover moves while the game is paused)

    void Describe(engine::Fields& f) override { f("unscaledTime", unscaledTime); }

    void Hide(std::function<void()> callback) override = 0;
    void HideImmediately() override = 0;
    void Show(std::function<void()> callback) override = 0;
    void ShowImmediately() override = 0;

protected:
    // A wait of `seconds` on the animation's clock.
    struct Wait {
        float seconds;
        bool real;
        bool await_ready() const { return false; }
        void await_suspend(engine::Routine::Handle h) const {
            if (real) {
                engine::WaitRealSeconds(seconds).await_suspend(h);
            } else {
                engine::WaitSeconds(seconds).await_suspend(h);
            }
        }
        void await_resume() const {}
    };
    Wait WaitFor(float seconds) const { return {seconds, unscaledTime}; }
    // `t` on the animation's clock.
    engine::Tween& Timed(engine::Tween& t) const { return t.SetUpdate(unscaledTime); }
    engine::Tween Timed(engine::Tween&& t) const { return t.SetUpdate(unscaledTime); }
    // Seconds on the animation's clock since start.
    float Now() const { return unscaledTime ? engine::Time::unscaledTime() : engine::Time::time(); }
};

}  // namespace Korvane::SceneFaders
