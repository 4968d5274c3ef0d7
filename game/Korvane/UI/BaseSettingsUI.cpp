#include "Korvane/UI/BaseSettingsUI.h"

#include "app/SLS.h"
#include "engine/platform/AudioOutput.h"
#include "toolkit/Taptic.h"

namespace Korvane::UI {

void BaseSettingsUI::Describe(engine::Fields& f) {
    f("showSoundButton", showSoundButton)("showVibrationButton", showVibrationButton);
    f("settingsButton", settingsButton)("soundButton", soundButton)("vibrationButton", vibrationButton);
    f("sound", sound)("vibration", vibration)("background", background);
    f("soundOn", soundOn)("soundOff", soundOff)("vibrationOn", vibrationOn)("vibrationOff", vibrationOff);
    f("setUpdate", setUpdate);
}

void BaseSettingsUI::Init() {
    // Pointers to the virtual handlers: the most derived override runs.
    if (settingsButton) settingsButton->onClick.Add(this, &BaseSettingsUI::OnSettingsButonClicked);
    if (soundButton) soundButton->onClick.Add(this, &BaseSettingsUI::OnSoundButtonClicked);
    if (vibrationButton) vibrationButton->onClick.Add(this, &BaseSettingsUI::OnVibrationButtonClicked);
    SaveLoadData* data = SLS::Data();
    // The handlers are attached before this exit, so the settings button still opens the panel
    // when there is no record.
    if (!data) return;
    SetSound(data->Settings.SoundEnabled.Value());
    SetVibration(data->Settings.VibrationEnabled.Value());
}

void BaseSettingsUI::OnSettingsButonClicked() {
    TogglePanel();
    Taptic::Selection();
}

void BaseSettingsUI::OnSoundButtonClicked() {
    if (SaveLoadData* data = SLS::Data()) SetSound(!data->Settings.SoundEnabled.Value());
    Taptic::Selection();
}

void BaseSettingsUI::OnVibrationButtonClicked() {
    // The tick follows the switch: turning vibration off is silent, turning it on ticks.
    if (SaveLoadData* data = SLS::Data()) SetVibration(!data->Settings.VibrationEnabled.Value());
    Taptic::Selection();
}

void BaseSettingsUI::SetVibration(bool enable) {
    if (SaveLoadData* data = SLS::Data()) data->Settings.VibrationEnabled.SetValue(enable);
    // The sprite and the haptics switch follow `enable` even when there is no record to store it
    // in.
    if (vibration) vibration->sprite = enable ? vibrationOn : vibrationOff;
    Taptic::SetTapticOn(enable);
}

void BaseSettingsUI::SetSound(bool enable) {
    if (SaveLoadData* data = SLS::Data()) data->Settings.SoundEnabled.SetValue(enable);
    if (sound) sound->sprite = enable ? soundOn : soundOff;
    // Sound is switched through the master volume, so any other master level is overwritten with 1
    // or 0.
    engine::AudioOutput::SetMaster(enable ? 1.0f : 0.0f);
}

}  // namespace Korvane::UI
