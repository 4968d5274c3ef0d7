#include "session/StartScreenUI.h"

#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTweens.h"
#include "session/EventsC.h"
#include "toolkit/Format.h"

ENGINE_REGISTER_COMPONENT(StartScreenUI)

void StartScreenUI::Describe(engine::Fields& f) {
    BaseCanvasGroupUI::Describe(f);
    f("button", button)("rectTransform", rectTransform)("duration", duration)("positionDown", positionDown);
    f("levelText", levelText)("levelFormat", levelFormat)("bestTimeText", bestTimeText);
    f("bestTimeFormat", bestTimeFormat)("bestTimeNone", bestTimeNone);
}

void StartScreenUI::Start() {
    BaseCanvasGroupUI::Start();
    if (GameC* game = GameC::Instance()) game->OnLevelLoaded.Add(this, &StartScreenUI::OnLevelLoaded);
    if (rectTransform) {
        const engine::Vector3 here(rectTransform->anchoredPosition, 0);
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
    ShowProgress();
    BaseCanvasGroupUI::Show();
    Slide(positionUp);
}

void StartScreenUI::Hide() {
    // Show adds the handler again, so clearing it here keeps repeated shows from stacking several.
    if (button) button->onClick.Clear();
    if (GameC* game = GameC::Instance(); game && game->events) game->events->StartSession();
    engine::Time::SetTimeScale(1);
    BaseCanvasGroupUI::Hide();
    Slide(positionDown);
}

void StartScreenUI::Slide(engine::Vector3 to) {
    if (slideTween.IsActive()) slideTween.Kill();
    slideTween = {};
    if (rectTransform) slideTween = engine::TweenAnchoredPosition(*rectTransform, engine::Vector2(to), duration);
}

void StartScreenUI::ShowProgress() {
    const SaveLoadData* data = SLS::Data();
    if (!data) return;
    Format::SetText(levelText.Get(), levelFormat, {data->Game.Level.Value()});
    const int best = data->Game.BestTime.Value();
    if (engine::TextLabel* label = bestTimeText.Get(); label && best <= 0) {
        label->SetText(engine::Strings::View(bestTimeNone));
    } else {
        Format::SetText(label, bestTimeFormat, {best / 60, best % 60});
    }
}
