#include "Korvane/UI/BaseUIBehaviour.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/FocusScope.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(BaseUIBehaviour)

void BaseUIBehaviour::Describe(engine::Fields& f) {
    f("hideOnInit", hideOnInit)("content", content);
    f.Operation("Show", &BaseUIBehaviour::Show);
    f.Operation("Hide", &BaseUIBehaviour::Hide);
    f.Operation("HideInstant", &BaseUIBehaviour::HideInstant);
}

void BaseUIBehaviour::Start() {
    // A pointer to the virtual Init: the most derived override runs. Never removed.
    if (GameC* game = GameC::Instance()) game->OnInitCompleted.Add(this, &BaseUIBehaviour::Init);
}

void BaseUIBehaviour::Init() {
    if (hideOnInit) HideInstant();
}

void BaseUIBehaviour::Show() {
    SetFocusOpen(true);
    if (content) content->SetActive(true);
}

void BaseUIBehaviour::SetFocusOpen(bool open) {
    if (engine::FocusScope* own = engine::FocusScope::On(gameObject())) own->open = open;
    if (engine::SceneObject* c = content.Get()) {
        if (engine::FocusScope* scope = engine::FocusScope::On(*c)) scope->open = open;
    }
}

void BaseUIBehaviour::Hide() { HideInstant(); }

void BaseUIBehaviour::HideInstant() {
    if (content) content->SetActive(false);
    // Raised even when there is no content or it was already inactive, so hideOnInit makes
    // listeners hear it without a preceding Show.
    OnHide.Raise();
}

void BaseUIBehaviour::OnShowInvoke() { OnShow.Raise(); }

}  // namespace Korvane::UI
