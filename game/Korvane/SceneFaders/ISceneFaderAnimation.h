#pragma once
// The contract of a full-screen cover animation.

#include <functional>

namespace Korvane::SceneFaders {

class ISceneFaderAnimation {
public:
    virtual ~ISceneFaderAnimation() = default;
    // Plays the covering animation; `callback` (may be empty) runs once the screen is fully covered.
    virtual void Show(std::function<void()> callback) = 0;
    // Plays the uncovering animation; `callback` runs once the screen is fully clear.
    virtual void Hide(std::function<void()> callback) = 0;
    // Fully covering at once, no animation, no callback.
    virtual void ShowImmediately() = 0;
    // Fully clear at once.
    virtual void HideImmediately() = 0;
};

}  // namespace Korvane::SceneFaders
