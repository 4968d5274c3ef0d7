#pragma once
// Switches another object on and off: a target for button clicks named in scene data ("Toggle", "Show",
// "Hide"), so a screen can open and close a panel without code.

#include "engine/core/Component.h"

namespace engine {

class ActiveToggle : public Component {
    ENGINE_COMPONENT(ActiveToggle)
public:
    Ref<SceneObject> target;  // the object switched; nothing happens while it is absent

    void Describe(Fields& f) override;
    void Toggle();
    void Show();
    void Hide();
};

}  // namespace engine
