/*
 * Turns pointer events into clicks: down and up only change the pressed state, while a click goes
 * through Press, which code can also call directly.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/WorldBase.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button)

void Button::Describe(Fields& f) {
    Selectable::Describe(f);
    f("onClick", onClickCalls);
}

bool Button::Press() {
    if (!IsInteractable() || !isActiveAndEnabled()) return false;
    for (const OperationCall& call : onClickCalls) call.Invoke();
    onClick.Raise();
    if (UiSystem* ui = world().FindSystem<UiSystem>()) ui->OnButtonPressed.Raise();
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) SetPressed(true);
}

// Not conditional on being interactable, so a button disabled while held down still gets released.
void Button::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine
