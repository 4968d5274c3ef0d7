#pragma once
// The run's reward on the session-end screen. When a run ends it works out the coins the run earned (kills, time
// survived, the win's multiplier; rates in data), shows them part by part, and hands them to the screen's reward
// counter, which counts them up, flies them into the HUD's coin counter and adds them to the balance.
//
// Nothing shown is lost: the reward is written to the save record as due (`Game.RewardDue`) the moment the run
// ends, and each grant of the counter takes its coins off the due in the same write that adds them to the
// balance. A game quit or killed while the count runs finds the rest due when it starts again and pays it then.

#include <string>

#include "Korvane/UI/UILevelScoreBonus.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/TextLabel.h"
#include "garage/RunReward.h"

class EventsC;

class SessionRewardUI : public engine::Component {
    ENGINE_COMPONENT(SessionRewardUI)
public:
    RunRewardRates rates;                               // the coins per kill and per minute, the win's factor
    engine::Ref<Korvane::UI::UILevelScoreBonus> score;  // the counter: reward, multiplier, total
    float scoreAnimationDelay = 0.6f;                   // seconds before the count starts
    engine::Ref<engine::TextLabel> killsText;           // the kills' part
    std::string killsFormat = "Kills {0}: {1}";         // {0} kills, {1} their coins
    engine::Ref<engine::TextLabel> timeText;            // the time's part
    std::string timeFormat = "Time {0:00}:{1:00}: {2}"; // {0} minutes, {1} seconds, {2} their coins
    engine::Ref<engine::TextLabel> bonusCaption;        // says what the multiplier is for
    std::string winCaption = "Win bonus";               // after a win (a string id or the text)
    std::string lossCaption = "No win bonus";           // after a loss

    RunReward last;  // the reward of the last run that ended (run time only)

    void Describe(engine::Fields& f) override;

    // The reward of the running run if it ended now with `win` (what the screen is about to show).
    RunReward RewardFor(bool win) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelEnd(bool win);
    void OnTimerTick(int value) { sessionTime_ = value; }
    void OnGrant(int coins);

    engine::Ref<EventsC> hub_;
    engine::Ref<Korvane::UI::UILevelScoreBonus> subscribed_;
    int sessionTime_ = 0;
};
