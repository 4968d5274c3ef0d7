#include "Korvane/UI/SettingsPanelUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiTweens.h"
#include "toolkit/Taptic.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(SettingsPanelUI)

void SettingsPanelUI::Describe(engine::Fields& f) {
    BaseSettingsUI::Describe(f);
    f("showPrivacyPolicyButton", showPrivacyPolicyButton)("settingsHolder", settingsHolder);
    f("closeSettingsButton", closeSettingsButton)("privacyPolicyButton", privacyPolicyButton);
    f("fadeEase", fadeEase)("fadeDuration", fadeDuration)("maxBackgroundFadeAlpha", maxBackgroundFadeAlpha);
}

void SettingsPanelUI::OnValidate() {
    if (soundButton) soundButton->gameObject().SetActive(showSoundButton);
    if (vibrationButton) vibrationButton->gameObject().SetActive(showVibrationButton);
    if (privacyPolicyButton) privacyPolicyButton->gameObject().SetActive(showPrivacyPolicyButton);
}

void SettingsPanelUI::Init() {
    BaseSettingsUI::Init();
    if (closeSettingsButton) closeSettingsButton->onClick.Add(this, &SettingsPanelUI::OnCloseSettingsButtonClicked);
    if (privacyPolicyButton) privacyPolicyButton->onClick.Add(this, &SettingsPanelUI::OnPrivacyPolicyButtonClicked);
}

void SettingsPanelUI::OnCloseSettingsButtonClicked() {
    TogglePanel();
    Taptic::Selection();
}

void SettingsPanelUI::OnPrivacyPolicyButtonClicked() { Taptic::Selection(); }

void SettingsPanelUI::KillTweens() {
    // Killed without completing: a close that is cut short by an open must not deactivate the reopened panel.
    holderScaleTween_.Kill(false);
    holderFadeTween_.Kill(false);
    backgroundTween_.Kill(false);
}

void SettingsPanelUI::TogglePanel() {
    SetIsOpened(!IsOpened());
    KillTweens();
    engine::CanvasGroup* holder = settingsHolder.Get();
    engine::Image* bg = background.Get();
    if (IsOpened()) {
        if (holder) {
            holder->gameObject().SetActive(true);
            holder->alpha = 1;
            holderScaleTween_ = engine::TweenScale(holder->transform(), 1.0f, fadeDuration).From(0.5f).SetEase(fadeEase);
            holderScaleTween_.SetUpdate(setUpdate);
        }
        if (bg) {
            bg->gameObject().SetActive(true);
            backgroundTween_ = engine::TweenFade(*bg, maxBackgroundFadeAlpha, fadeDuration).From(0.0f).SetEase(fadeEase);
            backgroundTween_.SetUpdate(setUpdate);
        }
        return;
    }
    if (holder) {
        holderFadeTween_ = engine::TweenFade(*holder, 0.0f, fadeDuration).From(1.0f).SetEase(fadeEase);
        holderFadeTween_.SetUpdate(setUpdate);
    }
    if (bg) {
        backgroundTween_ = engine::TweenFade(*bg, 0.0f, fadeDuration).From(maxBackgroundFadeAlpha).SetEase(fadeEase);
        backgroundTween_.SetUpdate(setUpdate).SetLink(this).OnComplete([this] {
            if (settingsHolder) settingsHolder->gameObject().SetActive(false);
            if (background) background->gameObject().SetActive(false);
        });
    }
}

}  // namespace Korvane::UI
