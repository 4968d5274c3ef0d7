#pragma once
// The session-end screen: pauses the game when a run ends, shows the time survived, the best time (kept in the
// save record) and the kill count with a short size animation, and its one button advances to the next level after
// a win or restarts the level after a loss. A level change begun while it shows (a jump from the developer tools)
// takes it away at once; the new level's start screen gives the time back.

#include <string>

#include "Korvane/UI/BaseCanvasGroupUI.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

class EventsC;
class GameC;

class SessionEndUI : public Korvane::UI::BaseCanvasGroupUI {
    ENGINE_COMPONENT(SessionEndUI)
public:
    engine::Ref<engine::TextLabel> lineText;                 // the headline
    std::string lineTextWin;                                 // headline after a win
    std::string lineTextLose;                                // headline after a loss
    engine::Ref<engine::TextLabel> Timer;                    // time survived
    std::string TimerFormat;                                 // {0} minutes, {1} seconds
    engine::Ref<engine::RectTransform> BestTimeRectTransform;// panel of the best time
    engine::Ref<engine::TextLabel> BestTime;                 // best time
    std::string BestTimeFormat;                              // {0} minutes, {1} seconds
    engine::Ref<engine::RectTransform> KillCountRectTransform;// panel of the kill count
    engine::Ref<engine::TextLabel> KillCount;                // kill count
    std::string KillCountFormat;                             // {0} kills
    engine::Vector2 deltaSize{628, 82};                      // final size of the two stat panels
    engine::Vector2 deltaSizeMin{62, 82};                    // starting size of the two stat panels
    engine::Curve deltaSizeCurve;                            // easing of the two stat panels
    float deltaSizeDuration = 0.5f;                          // seconds of each size animation
    engine::Ref<engine::RectTransform> bgRectTransform;      // background panel
    engine::Vector2 deltaSizeBG{628, 82};                    // final size of the background
    engine::Vector2 deltaSizeMinBG{62, 82};                  // starting size of the background
    engine::Ref<engine::RectTransform> lineRectTransform;    // headline panel
    engine::Vector2 deltaSizeLine{710, 82};                  // final size of the headline panel
    engine::Vector2 deltaSizeMinLine{240, 82};               // starting size of the headline panel
    engine::Ref<engine::Button> buttonContinue;              // the one button
    int sessionTime = 0;                                     // the last count from the clock, seconds
    int bestSessionTime = 0;                                 // the best time shown, seconds

    void Describe(engine::Fields& f) override;

    // Pauses the game, fills the texts, keeps a new best time and plays the panels' size animation and the fade.
    void Show() override;
    // Resumes the game and fades out.
    void Hide() override;

    // Button handler after a win: the next level.
    void OnWin();
    // Button handler after a loss: the same level again.
    void OnLose();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTimerTick(int value);
    void OnLevelEnd(bool win);
    void OnShowAction();
    void OnLevelStartLoading(int level);

    engine::Ref<EventsC> hub;
    engine::Ref<GameC> game_;
    engine::Sequence sizeSequence;  // the running panel animation, killed before the next one starts
};
