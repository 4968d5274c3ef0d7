/*
 * Switches one icon between three looks by pairing a sprite with a running or stopped pulse.
 * PulseStop is the common reset: it ends both tweens and restores full alpha and the scale saved
 * in Awake. PulseStart goes through it first, so calling SetActive repeatedly does not stack
 * tweens.
 */
#include "Korvane/UI/LevelInProgressBarUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiTweens.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(LevelInProgressBarUI)

void LevelInProgressBarUI::Describe(engine::Fields& f) {
    f("icon", icon)("activeSprite", activeSprite)("inactiveSprite", inactiveSprite)("completedSprite", completedSprite);
    f("pulseDuration", pulseDuration)("minPulseAlpha", minPulseAlpha)("maxPulseAlpha", maxPulseAlpha);
    f("minPulseScale", minPulseScale)("maxPulseScale", maxPulseScale)("pulseEase", pulseEase);
}

void LevelInProgressBarUI::Awake() {
    // Taken before this component pulses the icon, since PulseStop returns to this scale.
    if (icon) startScale = icon->transform().localScale();
}

void LevelInProgressBarUI::SetSprite(const engine::Sprite& sprite) {
    if (icon) icon->sprite = sprite;
}

void LevelInProgressBarUI::SetCompleted() {
    PulseStop();
    SetSprite(completedSprite);
}

void LevelInProgressBarUI::SetActive() {
    SetSprite(activeSprite);
    PulseStart();
}

void LevelInProgressBarUI::SetInactive() {
    PulseStop();
    SetSprite(inactiveSprite);
}

void LevelInProgressBarUI::SetIconAlpha(float alpha) {
    if (icon) icon->SetAlpha(alpha);
}

// A missing icon reads as fully transparent.
float LevelInProgressBarUI::GetIconAlpha() const { return icon ? icon->color.w : 0.0f; }

void LevelInProgressBarUI::PulseStart() {
    PulseStop();
    if (!icon) return;
    // The fade starts at the maximum and runs to the minimum; with Yoyo a full cycle there and
    // back takes twice pulseDuration.
    SetIconAlpha(maxPulseAlpha);
    pulseTween = engine::TweenFade(*icon, minPulseAlpha, pulseDuration)
                     .SetEase(pulseEase)
                     .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    // Starts at the small end while alpha starts at its maximum, so the two pulses run in opposite
    // directions. These are absolute local scales, 0.9 to 1.1 by default, not factors of
    // startScale.
    icon->transform().SetLocalScale(engine::Vector3(minPulseScale));
    scaleTween = engine::TweenScale(icon->transform(), maxPulseScale, pulseDuration)
                     .SetEase(pulseEase)
                     .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
}

void LevelInProgressBarUI::PulseStop() {
    pulseTween.Kill(false);
    SetIconAlpha(1);
    scaleTween.Kill(false);
    if (icon) icon->transform().SetLocalScale(startScale);
}

}  // namespace Korvane::UI
