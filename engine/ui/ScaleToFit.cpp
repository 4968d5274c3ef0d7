#include "engine/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScaleToFit)

void ScaleToFit::Describe(Fields& f) { f("maxScale", maxScale).Range(0.01, 100)("margin", margin); }

float ScaleToFit::ScaleFor(Vector2 size, Vector2 parent) const {
    constexpr float kSmallest = 0.01f;
    float s = std::max(maxScale, kSmallest);
    const Vector2 room = glm::max(parent - margin * 2.0f, Vector2(0));
    if (size.x > 0) s = std::min(s, room.x / size.x);
    if (size.y > 0) s = std::min(s, room.y / size.y);
    return std::max(s, kSmallest);
}

float ScaleToFit::Fit(RectTransform& self, const Rect& parent) {
    const float s = ScaleFor(self.size(), parent.size());
    Transform& t = transform();
    const Vector3 now = t.localScale();
    if (now.x != s || now.y != s) t.SetLocalScale({s, s, now.z});
    return s;
}

}  // namespace engine
