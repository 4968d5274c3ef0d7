#include "Korvane/UI/SettingsExtrasUI.h"

#include <cmath>

#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/core/Strings.h"
#include "toolkit/Taptic.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(SettingsExtrasUI)

void SettingsExtrasUI::Describe(engine::Fields& f) {
    f("musicSlider", musicSlider)("effectsSlider", effectsSlider);
    f("reducedMotionButton", reducedMotionButton)("reducedMotionText", reducedMotionText);
    f("damageNumbersButton", damageNumbersButton)("damageNumbersText", damageNumbersText);
    f("fullScreenButton", fullScreenButton)("fullScreenText", fullScreenText);
    f("languageButton", languageButton)("languageText", languageText);
    f("onText", onText)("offText", offText)("damageNumbersTexts", damageNumbersTexts);
}

void SettingsExtrasUI::Start() {
    if (engine::Slider* s = musicSlider.Get()) s->onValueChanged.Add(this, &SettingsExtrasUI::OnMusicChanged);
    if (engine::Slider* s = effectsSlider.Get()) s->onValueChanged.Add(this, &SettingsExtrasUI::OnEffectsChanged);
    if (engine::Button* b = reducedMotionButton.Get()) b->onClick.Add(this, &SettingsExtrasUI::OnReducedMotionClicked);
    if (engine::Button* b = damageNumbersButton.Get()) b->onClick.Add(this, &SettingsExtrasUI::OnDamageNumbersClicked);
    if (engine::Button* b = fullScreenButton.Get()) b->onClick.Add(this, &SettingsExtrasUI::OnFullScreenClicked);
    if (engine::Button* b = languageButton.Get()) b->onClick.Add(this, &SettingsExtrasUI::OnLanguageClicked);
    ApplyLanguage();
    ShowStored();
}

void SettingsExtrasUI::OnDestroy() {
    if (engine::Slider* s = musicSlider.Get()) s->onValueChanged.Remove(this, &SettingsExtrasUI::OnMusicChanged);
    if (engine::Slider* s = effectsSlider.Get()) s->onValueChanged.Remove(this, &SettingsExtrasUI::OnEffectsChanged);
}

void SettingsExtrasUI::ShowStored() {
    const SaveLoadData* data = SLS::Data();
    if (!data) return;
    const SettingsData& s = data->Settings;
    if (engine::Slider* m = musicSlider.Get()) m->SetValueWithoutNotify(static_cast<float>(s.MusicVolume.Value()));
    if (engine::Slider* e = effectsSlider.Get()) e->SetValueWithoutNotify(static_cast<float>(s.EffectsVolume.Value()));
    if (engine::TextLabel* t = reducedMotionText.Get()) {
        t->SetText(engine::Strings::View(s.ReducedMotion.Value() ? onText : offText));
    }
    if (engine::TextLabel* t = damageNumbersText.Get()) {
        const auto mode = static_cast<size_t>(s.DamageNumbers.Value());
        t->SetText(mode < damageNumbersTexts.size() ? engine::Strings::View(damageNumbersTexts[mode]) : "");
    }
    if (engine::TextLabel* t = languageText.Get()) {
        for (const auto& language : engine::Strings::Languages()) {
            if (language.code == engine::Strings::language()) t->SetText(language.name);
        }
    }
    shownStrings_ = engine::Strings::version();
    ShowFullScreen(engine::Screen::fullScreen());
}

void SettingsExtrasUI::ShowFullScreen(bool on) {
    shownFullScreen_ = on;
    if (engine::TextLabel* t = fullScreenText.Get()) t->SetText(engine::Strings::View(on ? onText : offText));
}

void SettingsExtrasUI::Update() {
    // F11 changes full screen too: the control follows the window.
    if (engine::Screen::fullScreen() != shownFullScreen_) ShowFullScreen(engine::Screen::fullScreen());
    if (shownStrings_ != engine::Strings::version()) ShowStored();
}

void SettingsExtrasUI::ApplyLanguage() {
    const SaveLoadData* data = SLS::Data();
    const std::string stored = data ? data->Settings.Language.Value() : std::string();
    engine::Strings::SetLanguage(stored.empty() ? engine::Strings::DesktopLanguage() : stored);
}

void SettingsExtrasUI::OnLanguageClicked() {
    const auto& languages = engine::Strings::Languages();
    if (languages.empty()) return;
    size_t next = 0;
    for (size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].code == engine::Strings::language()) next = (i + 1) % languages.size();
    }
    if (SaveLoadData* data = SLS::Data()) data->Settings.Language.SetValue(languages[next].code);
    engine::Strings::SetLanguage(languages[next].code);
    ShowStored();
    Taptic::Selection();
}

void SettingsExtrasUI::OnMusicChanged(float value) {
    if (SaveLoadData* data = SLS::Data()) data->Settings.MusicVolume.SetValue(static_cast<int>(std::lround(value)));
}

void SettingsExtrasUI::OnEffectsChanged(float value) {
    if (SaveLoadData* data = SLS::Data()) data->Settings.EffectsVolume.SetValue(static_cast<int>(std::lround(value)));
}

void SettingsExtrasUI::OnReducedMotionClicked() {
    if (SaveLoadData* data = SLS::Data()) data->Settings.ReducedMotion.SetValue(!data->Settings.ReducedMotion.Value());
    ShowStored();
    Taptic::Selection();
}

void SettingsExtrasUI::OnDamageNumbersClicked() {
    if (SaveLoadData* data = SLS::Data()) {
        const int next = (data->Settings.DamageNumbers.Value() + 1) % kDamageNumbersModes;
        data->Settings.DamageNumbers.SetValue(next < 0 ? 0 : next);
    }
    ShowStored();
    Taptic::Selection();
}

void SettingsExtrasUI::OnFullScreenClicked() {
    engine::Screen::SetFullScreen(!engine::Screen::fullScreen());
    ShowFullScreen(engine::Screen::fullScreen());
    Taptic::Selection();
}

}  // namespace Korvane::UI
