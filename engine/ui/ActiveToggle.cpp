/*
 * Switches a referenced object's active state through three methods that are also registered as
 * named operations for scene data; each one looks the target up again and does nothing when there
 * is none.
 */
#include "engine/ui/ActiveToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ActiveToggle)

void ActiveToggle::Describe(Fields& f) {
    f("target", target);
    f.Operation("Toggle", &ActiveToggle::Toggle);
    f.Operation("Show", &ActiveToggle::Show);
    f.Operation("Hide", &ActiveToggle::Hide);
}

void ActiveToggle::Toggle() {
    if (SceneObject* t = target.Get()) t->SetActive(!t->activeSelf());
}
void ActiveToggle::Show() {
    if (SceneObject* t = target.Get()) t->SetActive(true);
}
void ActiveToggle::Hide() {
    if (SceneObject* t = target.Get()) t->SetActive(false);
}

}  // namespace engine
