// The interface helpers of Extensions (rect transforms and sprites).
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/core/Log.h"
#include "toolkit/Extensions.h"

engine::RectTransform* Extensions::GetRectTransform(engine::Component* component) {
    return component ? component->GetComponent<engine::RectTransform>() : nullptr;
}

// Left and bottom live in offsetMin, right and top in offsetMax. Each setter reads the pair back
// and replaces one axis, so the neighbouring inset survives. The rectangle is returned even when
// null, which lets calls be chained.
engine::RectTransform* Extensions::SetLeft(engine::RectTransform* rect, float value) {
    if (rect) rect->SetOffsetMin({value, rect->offsetMin().y});
    return rect;
}
engine::RectTransform* Extensions::SetRight(engine::RectTransform* rect, float value) {
    // The sign flips because offsetMax grows outwards: an inset of 20 is stored as -20, whereas
    // left and bottom are stored unchanged.
    if (rect) rect->SetOffsetMax({-value, rect->offsetMax().y});
    return rect;
}
engine::RectTransform* Extensions::SetTop(engine::RectTransform* rect, float value) {
    if (rect) rect->SetOffsetMax({rect->offsetMax().x, -value});
    return rect;
}
engine::RectTransform* Extensions::SetBottom(engine::RectTransform* rect, float value) {
    if (rect) rect->SetOffsetMin({rect->offsetMin().x, value});
    return rect;
}

engine::Sprite Extensions::CreateReadableTexture(const engine::Sprite& sprite) { return sprite; }

engine::Sprite Extensions::MyResize(const engine::Sprite& texture, int width, int height) {
    // The requested size is used only in this message and does not affect the returned sprite.
    engine::Log::Warning("Extensions: MyResize: pictures are scaled when drawn; '" + texture.name +
                         "' is kept at its size, not " + std::to_string(width) + "x" + std::to_string(height));
    return texture;
}
