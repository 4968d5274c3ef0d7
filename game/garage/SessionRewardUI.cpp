#include "garage/SessionRewardUI.h"

#include <algorithm>
#include <climits>

#include "app/GameC.h"
#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Strings.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "toolkit/Format.h"

ENGINE_REGISTER_COMPONENT(SessionRewardUI)

void SessionRewardUI::Describe(engine::Fields& f) {
    f("rates", rates)("score", score)("scoreAnimationDelay", scoreAnimationDelay).Range(0, 3600);
    f("killsText", killsText)("killsFormat", killsFormat)("timeText", timeText)("timeFormat", timeFormat);
    f("bonusCaption", bonusCaption)("winCaption", winCaption)("lossCaption", lossCaption);
}

void SessionRewardUI::Start() {
    GameC* game = GameC::Instance();
    if (!game) return;
    hub_ = game->events;
    if (EventsC* hub = hub_.Get()) hub->OnTimerTick.Add(this, &SessionRewardUI::OnTimerTick);
    game->OnLevelEnd.Add(this, &SessionRewardUI::OnLevelEnd);
    if (Korvane::UI::UILevelScoreBonus* counter = score.Get()) {
        counter->OnGrant.Add(this, &SessionRewardUI::OnGrant);
        subscribed_ = counter;
    }
}

void SessionRewardUI::OnDestroy() {
    if (EventsC* hub = hub_.Get()) hub->OnTimerTick.Remove(this, &SessionRewardUI::OnTimerTick);
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Remove(this, &SessionRewardUI::OnLevelEnd);
    if (Korvane::UI::UILevelScoreBonus* counter = subscribed_.Get()) {
        counter->OnGrant.Remove(this, &SessionRewardUI::OnGrant);
    }
}

RunReward SessionRewardUI::RewardFor(bool win) const {
    int kills = 0;
    if (LevelC* level = LevelC::Instance(); level && level->enemysC) kills = level->enemysC->EnemyDeath;
    return RunReward::Of(rates, kills, sessionTime_, win);
}

void SessionRewardUI::OnLevelEnd(bool win) {
    last = RewardFor(win);
    int kills = 0;
    if (LevelC* level = LevelC::Instance(); level && level->enemysC) kills = level->enemysC->EnemyDeath;

    // Due before anything is shown, and written at once: the count below may never finish.
    if (SaveLoadData* data = SLS::Data(); data && last.total > 0) {
        const long long due = static_cast<long long>(data->Game.RewardDue.Value()) + last.total;
        data->Game.RewardDue.Load(static_cast<int>(std::min<long long>(due, INT_MAX)));
        SLS::Save();
    }

    Format::SetText(killsText.Get(), killsFormat, {kills, last.killCoins});
    Format::SetText(timeText.Get(), timeFormat, {sessionTime_ / 60, sessionTime_ % 60, last.timeCoins});
    if (engine::TextLabel* caption = bonusCaption.Get()) caption->SetText(engine::Strings::View(win ? winCaption : lossCaption));

    if (Korvane::UI::UILevelScoreBonus* counter = score.Get()) {
        counter->ResetScore();
        counter->AnimateScore(scoreAnimationDelay);
        counter->SetScore(static_cast<float>(last.base));
        counter->SetBonus(last.multiplier);
    }
}

void SessionRewardUI::OnGrant(int coins) {
    SaveLoadData* data = SLS::Data();
    if (!data || coins <= 0) return;
    // Off the due without a write of its own: the grant's addition to the balance writes both together.
    data->Game.RewardDue.Load(std::max(0, data->Game.RewardDue.Value() - coins));
}
