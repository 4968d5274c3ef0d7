#include "toolkit/Spliter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(Spliter)

void Spliter::Describe(engine::Fields& f) {
    Component::Describe(f);
    // The alignment is an editor drawing detail and not scene data.
    f("textColor", textColor)("backgroundColor", backgroundColor)("extend", extend);
}

void Spliter::Update() {
    for (int i = transform().childCount(); i-- > 0;) transform().GetChild(i)->SetParent(nullptr, true);
}
