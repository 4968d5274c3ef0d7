#pragma once
// One animated hint of the tutorial layer: Play shows it (activating its object and starting its animation),
// Stop hides it (deactivating the object, which also ends the animation's routines).

#include "engine/core/Component.h"

namespace Korvane::UI {

class TutorialItem : public engine::Component {
public:
    static constexpr const char* kFullName = "Korvane.UI.TutorialItem";
    virtual void Play();
    virtual void Stop();
};

}  // namespace Korvane::UI
