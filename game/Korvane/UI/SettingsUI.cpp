#include "Korvane/UI/SettingsUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(SettingsUI)

void SettingsUI::TogglePanel() {
    SetIsOpened(!IsOpened());
    // Two fades running together would write opposing alphas in the same frame.
    StopAllRoutines();
    StartRoutine(OpenClose(IsOpened()));
}

void SettingsUI::SetAlpha(float a) {
    if (background) background->SetAlpha(a);
    if (sound) sound->SetAlpha(a);
    if (vibration) vibration->SetAlpha(a);
    if (soundButton) {
        if (auto* image = soundButton->GetComponent<engine::Image>()) image->SetAlpha(a);
    }
    if (vibrationButton) {
        if (auto* image = vibrationButton->GetComponent<engine::Image>()) image->SetAlpha(a);
    }
}

engine::Routine SettingsUI::OpenClose(bool open) {
    const float time = 0.2f;
    float t = 0;
    if (open) {
        if (showSoundButton && soundButton) soundButton->gameObject().SetActive(true);
        if (showVibrationButton && vibrationButton) vibrationButton->gameObject().SetActive(true);
    }
    while (t < time) {
        t += setUpdate ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        SetAlpha(open ? t / time : 1 - t / time);
        co_await engine::NextFrame();
    }
    SetAlpha(open ? 1.0f : 0.0f);
    if (!open) {
        if (showSoundButton && soundButton) soundButton->gameObject().SetActive(false);
        if (showVibrationButton && vibrationButton) vibrationButton->gameObject().SetActive(false);
    }
}

}  // namespace Korvane::UI
