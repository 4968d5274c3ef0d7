#include "weapons/ItemButtonUI.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/UiTweens.h"
#include "weapons/LevelUpUI.h"

ENGINE_REGISTER_COMPONENT(ItemButtonUI)

namespace {
// The stored text writes a line break as backslash + n.
std::string WithLineBreaks(const std::string& stored) {
    std::string out;
    out.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        // The bounds test lets a lone backslash at the end through as an ordinary character.
        if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == 'n') {
            out += '\n';
            // Skips the n as well, so the four stored characters a, backslash, n, b become three:
            // a, line break, b.
            ++i;
        } else {
            out += stored[i];
        }
    }
    return out;
}
}  // namespace

void ItemButtonUI::Describe(engine::Fields& f) {
    f("icon", icon)("name", name)("description", description)("button", button)("stars", stars);
    f("starBlack", starBlack)("starWhite", starWhite)("starDeltaSize", starDeltaSize)("starsBigSize", starsBigSize);
    f("pulseDuration", pulseDuration)("curve", curve);
}

void ItemButtonUI::SetOffer(LevelUpUI* screen, WeaponType kind) {
    screen_ = screen;
    offerType_ = kind;
}

void ItemButtonUI::OnTap() {
    LevelUpUI* screen = screen_.Get();
    engine::Button* control = button.Get();
    // Without a screen or a button the tap does nothing. The button's rectangle goes along with
    // the kind.
    if (screen && control) screen->GiveWeapon(offerType_, control->GetComponent<engine::RectTransform>());
}

void ItemButtonUI::Init(const ItemUIData& itemUIData, int level) {
    if (engine::Image* image = icon.Get()) image->sprite = itemUIData.iconSprite;
    if (engine::TextLabel* label = name.Get()) label->SetText(engine::Strings::View(itemUIData.name));
    if (engine::TextLabel* label = description.Get()) {
        if (level >= 0 && static_cast<size_t>(level) < itemUIData.descriptionText.size()) {
            label->SetText(WithLineBreaks(itemUIData.descriptionText[static_cast<size_t>(level)]));
        } else {
            // A record without this grade's text is a data mistake: show no stale text from an earlier offer.
            engine::Log::Warning("ItemButtonUI: '" + itemUIData.name + "' has no description for grade " +
                                 std::to_string(level));
            label->SetText("");
        }
    }

    starTween.Kill();
    for (size_t j = 0; j < stars.size(); ++j) {
        engine::Image* star = stars[j].Get();
        if (!star) continue;
        star->rectTransform().SetSizeDelta(starDeltaSize);
        star->sprite = static_cast<int>(j) <= level ? starWhite : starBlack;
    }
    if (level < 0 || static_cast<size_t>(level) >= stars.size()) return;
    engine::Image* pulsing = stars[static_cast<size_t>(level)].Get();
    if (!pulsing) return;
    // The game is paused under the screen: the pulse runs on unscaled time.
    starTween = engine::TweenSize(pulsing->rectTransform(), starDeltaSize * starsBigSize, pulseDuration)
                    .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo)
                    .SetUpdate(true);
    if (!curve.empty()) starTween.SetEase(curve);
}
