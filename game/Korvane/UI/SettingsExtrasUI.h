#pragma once
// The settings beside the sound and vibration switches: music and effects volumes (sliders), reduced motion,
// which damage numbers show, and full screen. Each control shows the stored value from the first frame and
// stores every change at once (the save record's Settings, or the window's own state for full screen); the game
// reads the values where they act (app/PlayerSettings.h). A control left unwired is simply not offered.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::UI {

class SettingsExtrasUI : public engine::Component {
    ENGINE_COMPONENT(SettingsExtrasUI)
public:
    engine::Ref<engine::Slider> musicSlider;            // 0 to 100, the music's level
    engine::Ref<engine::Slider> effectsSlider;          // 0 to 100, the effects' level
    engine::Ref<engine::Button> reducedMotionButton;    // switches reduced motion
    engine::Ref<engine::TextLabel> reducedMotionText;   // shows it
    engine::Ref<engine::Button> damageNumbersButton;    // steps through the damage-number choices
    engine::Ref<engine::TextLabel> damageNumbersText;   // shows the choice
    engine::Ref<engine::Button> fullScreenButton;       // switches full screen (as F11 does)
    engine::Ref<engine::TextLabel> fullScreenText;      // shows it
    engine::Ref<engine::Button> languageButton;         // steps through the languages with a strings table
    engine::Ref<engine::TextLabel> languageText;        // shows the language in its own words
    // Strings (ids of assets/strings, or plain text) of the shown values.
    std::string onText = "On";
    std::string offText = "Off";
    std::vector<std::string> damageNumbersTexts{"All", "Big hits", "Off"};  // by DamageNumbersMode

    // The stored language, or the desktop's when none is stored, for the strings (from the first frame).
    static void ApplyLanguage();

    void Describe(engine::Fields& f) override;

    void OnMusicChanged(float value);
    void OnEffectsChanged(float value);
    void OnReducedMotionClicked();
    void OnDamageNumbersClicked();
    void OnFullScreenClicked();
    void OnLanguageClicked();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Every control shows the stored value.
    void ShowStored();
    void ShowFullScreen(bool on);
    bool shownFullScreen_ = false;
    int shownStrings_ = 0;  // Strings::version() the values were last shown in
};

}  // namespace Korvane::UI
