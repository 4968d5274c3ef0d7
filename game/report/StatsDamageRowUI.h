#pragma once
// One row of the session-end screen's damage by weapon: the kind's icon, one star per grade of its top grade
// (lit up to the grade it reached), a bar as long as its share of the top weapon's damage, and the damage dealt.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "report/SessionStats.h"

class StatsDamageRowUI : public engine::Component {
    ENGINE_COMPONENT(StatsDamageRowUI)
public:
    engine::Ref<engine::Image> icon;                 // the kind's icon
    std::vector<engine::Ref<engine::Image>> stars;   // the grade stars, left to right
    engine::Sprite starOn;                           // a star within the reached grade
    engine::Sprite starOff;                          // a star above it, up to the top grade
    engine::Ref<engine::RectTransform> barFill;      // stretched over the track to the row's share
    engine::Ref<engine::TextLabel> valueText;        // the damage dealt
    std::string valueFormat = "{0}";                 // {0} the damage (short), {1} its percent of all damage

    void Describe(engine::Fields& f) override;

    // Shows `row` with the kind's icon `sprite`.
    void Show(const SessionStats::DamageRow& row, const engine::Sprite& sprite);
};
