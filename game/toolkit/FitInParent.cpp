#include "toolkit/FitInParent.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(FitInParent)

float FitInParent::ScaleFor(float width, float height, float roomWidth, float roomHeight, float margin) {
    const float w = roomWidth - 2 * margin, h = roomHeight - 2 * margin;
    if (width <= 0 || height <= 0 || w <= 0 || h <= 0) return 1;
    return std::min({1.0f, w / width, h / height});
}

void FitInParent::LateUpdate() {
    auto* own = GetComponent<engine::RectTransform>();
    engine::Transform* parent = transform().parent();
    auto* room = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!own || !room) return;
    const engine::Vector2 size = own->size(), space = room->size();
    const float s = ScaleFor(size.x, size.y, space.x, space.y, margin);
    if (transform().localScale() != engine::Vector3(s, s, 1)) transform().SetLocalScale(engine::Vector3(s, s, 1));
}
