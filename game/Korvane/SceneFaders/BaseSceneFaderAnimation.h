/*
 * Joins the engine's component type with the fader interface and leaves all four cover and uncover
 * calls pure, so each concrete fader has to supply them.
 */
#pragma once
// The component base of every fader animation.

#include "Korvane/SceneFaders/ISceneFaderAnimation.h"
#include "engine/core/Component.h"

namespace Korvane::SceneFaders {

class BaseSceneFaderAnimation : public engine::Component, public ISceneFaderAnimation {
public:
    void Hide(std::function<void()> callback) override = 0;
    void HideImmediately() override = 0;
    void Show(std::function<void()> callback) override = 0;
    void ShowImmediately() override = 0;
};

}  // namespace Korvane::SceneFaders
