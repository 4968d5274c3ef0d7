#include "toolkit/ShowWhenItFits.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

ENGINE_REGISTER_COMPONENT(ShowWhenItFits)

void ShowWhenItFits::Describe(engine::Fields& f) {
    f("padding", padding).Range(0, 10000)("fadeWidth", fadeWidth).Range(0, 10000);
}

float ShowWhenItFits::AlphaFor(float room, float needed) const {
    const float spare = room - needed - 2 * padding;
    if (spare < 0) return 0;
    if (fadeWidth <= 0 || spare >= fadeWidth) return 1;
    return spare / fadeWidth;
}

namespace {
const engine::RectTransform* ParentRect(const engine::Component& c) {
    const engine::SceneObject* parent = c.gameObject().parent();
    return parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
}
// The width `rect` has inside a parent `parentWidth` wide, by its anchors.
float WidthIn(const engine::RectTransform& rect, float parentWidth) {
    return (rect.anchorMax.x - rect.anchorMin.x) * parentWidth + rect.sizeDelta.x;
}
}  // namespace

float ShowWhenItFits::Needed() const {
    if (engine::TextLabel* label = GetComponent<engine::TextLabel>()) return label->preferredSize().x;
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect) return 0;
    const engine::RectTransform* parent = ParentRect(*this);
    return parent ? WidthIn(*rect, parent->size().x) : rect->size().x;
}

float ShowWhenItFits::Room() const {
    const engine::RectTransform* parent = ParentRect(*this);
    if (!GetComponent<engine::TextLabel>()) return parent ? parent->size().x : 0;
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect) return 0;
    return parent ? WidthIn(*rect, parent->size().x) : rect->size().x;
}

void ShowWhenItFits::Start() {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
    group_ = group;
    LateUpdate();
}

void ShowWhenItFits::LateUpdate() {
    if (engine::CanvasGroup* group = group_.Get()) group->alpha = AlphaFor(Room(), Needed());
}
