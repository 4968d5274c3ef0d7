#include "session/SessionEndUI.h"

#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "toolkit/Format.h"
#include "toolkit/Taptic.h"

ENGINE_REGISTER_COMPONENT(SessionEndUI)

void SessionEndUI::Describe(engine::Fields& f) {
    BaseCanvasGroupUI::Describe(f);
    f("lineText", lineText)("lineTextWin", lineTextWin)("lineTextLose", lineTextLose)("Timer", Timer);
    f("TimerFormat", TimerFormat)("BestTimeRectTransform", BestTimeRectTransform)("BestTime", BestTime);
    f("BestTimeFormat", BestTimeFormat)("KillCountRectTransform", KillCountRectTransform)("KillCount", KillCount);
    f("KillCountFormat", KillCountFormat)("deltaSize", deltaSize)("deltaSizeMin", deltaSizeMin);
    f("deltaSizeCurve", deltaSizeCurve)("deltaSizeDuration", deltaSizeDuration)("bgRectTransform", bgRectTransform);
    f("deltaSizeBG", deltaSizeBG)("deltaSizeMinBG", deltaSizeMinBG)("lineRectTransform", lineRectTransform);
    f("deltaSizeLine", deltaSizeLine)("deltaSizeMinLine", deltaSizeMinLine)("buttonContinue", buttonContinue);
    f("sessionTime", sessionTime)("bestSessionTime", bestSessionTime);
    f.Operation("OnWin", &SessionEndUI::OnWin).Operation("OnLose", &SessionEndUI::OnLose);
}

void SessionEndUI::Start() {
    BaseCanvasGroupUI::Start();
    GameC* game = GameC::Instance();
    game_ = game;
    if (game) hub = game->events;
    if (hub) hub->OnTimerTick.Add(this, &SessionEndUI::OnTimerTick);
    if (game) {
        game->OnLevelEnd.Add(this, &SessionEndUI::OnLevelEnd);
        game->OnLevelStartLoading.Add(this, &SessionEndUI::OnLevelStartLoading);
    }
    OnShow.Add(this, &SessionEndUI::OnShowAction);
}

void SessionEndUI::OnDestroy() {
    OnShow.Remove(this, &SessionEndUI::OnShowAction);
    if (GameC* game = game_.Get()) game->OnLevelStartLoading.Remove(this, &SessionEndUI::OnLevelStartLoading);
}

void SessionEndUI::OnLevelStartLoading(int level) {
    (void)level;
    if (content && content->activeSelf()) HideInstant();
}

void SessionEndUI::OnTimerTick(int value) { sessionTime = value; }

void SessionEndUI::OnLevelEnd(bool win) {
    if (engine::Button* button = buttonContinue.Get()) {
        // Replacing, not adding: two level ends in a row must leave one handler.
        button->onClick.Clear();
        if (win) {
            button->onClick.Add(this, &SessionEndUI::OnWin);
        } else {
            button->onClick.Add(this, &SessionEndUI::OnLose);
        }
    }
    if (lineText) lineText->SetText(engine::Strings::View(win ? lineTextWin : lineTextLose));
    Show();
}

void SessionEndUI::Show() {
    engine::Time::SetTimeScale(0);
    // Integer division and remainder split the seconds: a count of 125 gives 2 and 5.
    Format::SetText(Timer.Get(), TimerFormat, {sessionTime / 60, sessionTime % 60});

    if (SaveLoadData* data = SLS::Data()) {
        // The record is raised before it is read back, so a new best already shows on this screen:
        // a saved 90 and a run of 125 store and show 125. Losses count as well as wins.
        if (data->Game.BestTime.Value() < sessionTime) data->Game.BestTime.SetValue(sessionTime);
        bestSessionTime = data->Game.BestTime.Value();
    } else {
        // Without a save record this run stands as the best.
        bestSessionTime = sessionTime;
    }
    Format::SetText(BestTime.Get(), BestTimeFormat, {bestSessionTime / 60, bestSessionTime % 60});

    // Stays 0 when there is no level or it has no enemy controller.
    int kills = 0;
    if (LevelC* level = LevelC::Instance(); level && level->enemysC) kills = level->enemysC->EnemyDeath;
    Format::SetText(KillCount.Get(), KillCountFormat, {kills});

    // The sizes are reset on every showing, because the previous one left the panels grown. The
    // two stat panels also hold this small size until their delayed tweens begin.
    if (BestTimeRectTransform) BestTimeRectTransform->SetSizeDelta(deltaSizeMin);
    if (KillCountRectTransform) KillCountRectTransform->SetSizeDelta(deltaSizeMin);
    if (bgRectTransform) bgRectTransform->SetSizeDelta(deltaSizeMinBG);
    if (lineRectTransform) lineRectTransform->SetSizeDelta(deltaSizeMinLine);

    // A sequence still running would go on writing the same sizes as the new one.
    if (sizeSequence.IsActive()) sizeSequence.Kill();
    sizeSequence = engine::WorldOf(*this).tweens().CreateSequence();
    const float d = deltaSizeDuration;
    if (bgRectTransform) {
        sizeSequence.Insert(0, engine::TweenSize(*bgRectTransform, deltaSizeBG, d).SetEase(engine::Ease::OutSine));
    }
    if (lineRectTransform) {
        sizeSequence.Insert(0, engine::TweenSize(*lineRectTransform, deltaSizeLine, d).SetEase(engine::Ease::OutSine));
    }
    // Adds one stat panel's growth at time `at`. A missing panel is skipped, and an empty curve
    // leaves the tween's own easing in place.
    auto panel = [&](engine::RectTransform* rect, float at) {
        if (!rect) return;
        engine::Tween t = engine::TweenSize(*rect, deltaSize, d);
        if (!deltaSizeCurve.empty()) t.SetEase(deltaSizeCurve);
        sizeSequence.Insert(at, t);
    };
    // The stat panels start staggered but overlap: with d = 0.5 they begin at 0.15 and 0.3 seconds
    // and finish at 0.65 and 0.8, so the whole sequence lasts 1.6 times d.
    panel(BestTimeRectTransform.Get(), 0.3f * d);
    panel(KillCountRectTransform.Get(), 0.6f * d);
    // The game is paused while the screen shows: the animation runs on unscaled time.
    sizeSequence.SetUpdate(true).SetLink(this);

    BaseCanvasGroupUI::Show();
}

void SessionEndUI::Hide() {
    engine::Time::SetTimeScale(1);
    BaseCanvasGroupUI::Hide();
}

void SessionEndUI::OnWin() {
    // Hiding first sets the time scale back to 1, so the next level is not requested with the game
    // still frozen.
    Hide();
    if (GameC* game = GameC::Instance()) game->NextLevel();
    Taptic::Selection();
}

void SessionEndUI::OnLose() {
    Hide();
    if (GameC* game = GameC::Instance()) game->RestartLevel();
    Taptic::Selection();
}

void SessionEndUI::OnShowAction() {}
