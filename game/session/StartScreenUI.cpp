#include "session/StartScreenUI.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "session/EventsC.h"

ENGINE_REGISTER_COMPONENT(StartScreenUI)

void StartScreenUI::Describe(engine::Fields& f) {
    BaseCanvasGroupUI::Describe(f);
    f("button", button)("rectTransform", rectTransform)("duration", duration)("positionDown", positionDown);
}

void StartScreenUI::Start() {
    BaseCanvasGroupUI::Start();
    if (GameC* game = GameC::Instance()) game->OnLevelLoaded.Add(this, &StartScreenUI::OnLevelLoaded);
    if (rectTransform) {
        const engine::Vector3 here = rectTransform->transform().position();
        positionUp = here;
        positionDown = here - positionDown;
    }
}

void StartScreenUI::OnLevelLoaded(int value) {
    (void)value;
    Show();
}

void StartScreenUI::Show() {
    if (button) button->onClick.Add(this, &StartScreenUI::Hide);
    engine::Time::SetTimeScale(1);
    BaseCanvasGroupUI::Show();
    Slide(positionUp);
}

void StartScreenUI::Hide() {
    if (button) button->onClick.Clear();
    if (GameC* game = GameC::Instance(); game && game->events) game->events->StartSession();
    engine::Time::SetTimeScale(1);
    BaseCanvasGroupUI::Hide();
    Slide(positionDown);
}

void StartScreenUI::Slide(engine::Vector3 to) {
    if (slideTween.IsActive()) slideTween.Kill();
    slideTween = {};
    if (rectTransform) slideTween = engine::TweenPosition(rectTransform->transform(), to, duration);
}
