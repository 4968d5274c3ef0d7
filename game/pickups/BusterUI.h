#pragma once
// The power-up banner: each power-up announces itself with a short phrase that appears in startColor and fades
// to clearColor. A new phrase restarts the fade.

#include <string>

#include "Korvane/UI/BaseUIBehaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"

class EventsC;

class BusterUI : public Korvane::UI::BaseUIBehaviour {
    ENGINE_COMPONENT(BusterUI)
public:
    engine::Ref<engine::TextLabel> textUI;  // the banner
    engine::Color startColor{1, 1, 1, 1};   // colour when a phrase is shown
    engine::Color clearColor{1, 1, 1, 0};   // colour it fades to
    float duration = 0.25f;                 // fade time, seconds
    engine::Curve curve;                    // easing of the fade

    void Describe(engine::Fields& f) override;

    // Shows `text` in startColor at once and fades it to clearColor over duration.
    void PlayText(const std::string& text);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Each phrase is a string of the player's language (assets/strings): the Chinese table holds the game's own
    // phrases ("冰河时代", "地爆天星", "随风疾行", "红莲之路", "万象天引"), the English one their meanings.
    void OnItemIce(float) { PlayText(engine::Strings::Text("banner.freeze")); }
    void OnNukeUse() { PlayText(engine::Strings::Text("banner.nuke")); }
    void OnItemTire(float) { PlayText(engine::Strings::Text("banner.speed")); }
    void OnItemFire(float) { PlayText(engine::Strings::Text("banner.fire")); }
    void OnItemMagnet(engine::Vector3) { PlayText(engine::Strings::Text("banner.magnet")); }

    engine::Ref<EventsC> hub;
    engine::Tween fadeTween;
};
