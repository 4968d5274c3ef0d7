#pragma once
// One offer of the level-up screen: the kind's icon, name and the description of the grade it would reach, and a
// row of grade stars (white up to that grade, the one the choice adds pulsing). A tap hands the offer to the
// screen that drew it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "weapons/ItemsUIDates.h"

class LevelUpUI;

class ItemButtonUI : public engine::Component {
    ENGINE_COMPONENT(ItemButtonUI)
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::TextLabel> name;
    engine::Ref<engine::TextLabel> description;
    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<engine::Image>> stars;  // the grade stars, left to right
    engine::Sprite starBlack;                       // a star beyond the grade the offer gives
    engine::Sprite starWhite;                       // a star within it
    engine::Vector2 starDeltaSize{0, 0};            // a star's normal size, canvas units
    float starsBigSize = 1.15f;                     // size factor of the pulsing star
    float pulseDuration = 0.3f;                     // half-period of the pulse, seconds
    engine::Curve curve;                            // easing of the pulse (empty: the default easing)
    engine::Tween starTween;                        // the running pulse

    void Describe(engine::Fields& f) override;

    // Shows `itemUIData` as an offer that would take the kind from grade `level` to level + 1.
    void Init(const ItemUIData& itemUIData, int level);
    // What a tap takes: the kind and the screen to hand it to (set by the screen's draw).
    void SetOffer(LevelUpUI* screen, WeaponType kind);
    WeaponType offerType() const { return offerType_; }
    // The tap handler the screen attaches to `button`.
    void OnTap();

private:
    engine::Ref<LevelUpUI> screen_;
    WeaponType offerType_ = WeaponType::Null;
};
