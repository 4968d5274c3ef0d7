#include "report/StatsDamageRowUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "toolkit/Format.h"

ENGINE_REGISTER_COMPONENT(StatsDamageRowUI)

void StatsDamageRowUI::Describe(engine::Fields& f) {
    f("icon", icon)("stars", stars)("starOn", starOn)("starOff", starOff)("barFill", barFill);
    f("valueText", valueText)("valueFormat", valueFormat);
}

void StatsDamageRowUI::Show(const SessionStats::DamageRow& row, const engine::Sprite& sprite) {
    if (engine::Image* image = icon.Get()) image->sprite = sprite;
    // A kind of unknown top grade shows as many stars as it reached.
    const int top = std::max(row.maxGrade, row.grade);
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::Image* star = stars[i].Get();
        if (!star) continue;
        const int n = static_cast<int>(i);
        star->gameObject().SetActive(n < top);
        star->sprite = n < row.grade ? starOn : starOff;
    }
    if (engine::RectTransform* fill = barFill.Get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {std::clamp(row.ofTop, 0.02f, 1.0f), 1};
    }
    const std::string value = SessionStats::ShortNumber(row.damage);
    const int percent = static_cast<int>(std::lround(std::clamp(row.ofTotal, 0.0f, 1.0f) * 100));
    Format::SetText(valueText.Get(), valueFormat, {value, percent});
}
