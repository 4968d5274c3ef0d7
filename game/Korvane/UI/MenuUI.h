#pragma once
// Gives the rest of the game the root object of the menu and HUD interface and the on-screen joystick.

#include "app/MonoSingleton.h"
#include "engine/core/Fields.h"
#include "engine/ui/Joystick.h"

namespace Korvane::UI {

class MenuUI : public MonoSingleton<MenuUI> {
    ENGINE_COMPONENT(MenuUI)
public:
    static constexpr const char* kFullName = "Korvane.UI.MenuUI";
    engine::Ref<engine::SceneObject> uiHolder;  // root of the whole menu and HUD interface
    engine::Ref<engine::Component> levelUI;     // the HUD's level label
    engine::Ref<engine::Joystick> joystick;     // steers the car

    void Describe(engine::Fields& f) override { f("uiHolder", uiHolder)("levelUI", levelUI)("joystick", joystick); }

    engine::Joystick* GetJoystick() const { return joystick.Get(); }
    engine::SceneObject* UIHolder() const { return uiHolder.Get(); }
};

}  // namespace Korvane::UI
