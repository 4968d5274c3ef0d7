#include "engine/ui/FocusScope.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FocusScope)

void FocusScope::Describe(Fields& f) {
    Component::Describe(f);
    f("firstSelected", firstSelected)("backButton", backButton)("alsoFocus", alsoFocus);
    f("focusFrame", focusFrame)("focusPadding", focusPadding)("frameColor", frameColor);
    f("frameWidth", frameWidth)("open", open);
}

FocusScope* FocusScope::On(SceneObject& object) { return object.GetComponent<FocusScope>(); }

}  // namespace engine

namespace engine {

ENGINE_REGISTER_COMPONENT(FocusOutline)

void FocusOutline::Describe(Fields& f) {
    Component::Describe(f);
    f("target", target);
}

RectTransform* FocusOutline::For(const Component& control) {
    if (const auto* outline = control.GetComponent<FocusOutline>()) {
        if (RectTransform* t = outline->target.Get(); t && t->gameObject().activeInHierarchy()) return t;
    }
    return control.GetComponent<RectTransform>();
}

}  // namespace engine
