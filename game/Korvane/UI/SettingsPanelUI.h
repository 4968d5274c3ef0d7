#pragma once
// The settings as a panel over a dimmed background: it pops open (scale 0.5 to 1) and fades closed. The close
// button and the settings button both toggle it; the privacy-policy button only ticks.

#include "Korvane/UI/BaseSettingsUI.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Korvane::UI {

class SettingsPanelUI : public BaseSettingsUI {
    ENGINE_COMPONENT(SettingsPanelUI)
public:
    bool showPrivacyPolicyButton = false;            // the privacy-policy button is offered
    engine::Ref<engine::CanvasGroup> settingsHolder; // the panel
    engine::Ref<engine::Button> closeSettingsButton; // closes the panel
    engine::Ref<engine::Button> privacyPolicyButton;
    engine::Ease fadeEase = engine::Ease::InOutCubic;
    float fadeDuration = 0.5f;                       // seconds of each open and close tween
    float maxBackgroundFadeAlpha = 0.75f;            // the background's alpha while open

    void Describe(engine::Fields& f) override;

protected:
    void TogglePanel() override;
    // Shows exactly the buttons that are offered.
    void OnValidate() override;
    void Init() override;
    void OnCloseSettingsButtonClicked();
    void OnPrivacyPolicyButtonClicked();

private:
    void KillTweens();
    engine::Tween holderScaleTween_;
    engine::Tween holderFadeTween_;
    engine::Tween backgroundTween_;
};

}  // namespace Korvane::UI
