#include "garage/ReviveOfferUI.h"

#include <algorithm>
#include <vector>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "session/PlayerCharacter.h"
#include "toolkit/Format.h"
#include "toolkit/Taptic.h"

ENGINE_REGISTER_COMPONENT(ReviveOfferUI)

void ReviveOfferUI::Describe(engine::Fields& f) {
    BaseCanvasGroupUI::Describe(f);
    f("timer", timer)("reviveButton", reviveButton)("declineButton", declineButton)("leftText", leftText);
    f("leftFormat", leftFormat)("healthShare", healthShare).Range(0, 1)("clearRadius", clearRadius).Range(0, 1000);
    f("afterRunOut", afterRunOut).Range(0, 60)("revives", revives).Range(0, 1000);
    f.Operation("Accept", &ReviveOfferUI::Accept).Operation("Decline", &ReviveOfferUI::Decline);
}

void ReviveOfferUI::Start() {
    BaseCanvasGroupUI::Start();
    current_ = this;
    PlayerCharacter::holdDeath = &ReviveOfferUI::HoldDeath;
    game_ = GameC::Instance();
    if (GameC* game = game_.Get()) game->OnLevelStartLoading.Add(this, &ReviveOfferUI::OnLevelStartLoading);
    if (engine::Button* b = reviveButton.Get()) b->onClick.Add(this, &ReviveOfferUI::Accept);
    if (engine::Button* b = declineButton.Get()) b->onClick.Add(this, &ReviveOfferUI::Decline);
}

void ReviveOfferUI::OnDestroy() {
    if (current_ == this) {
        current_ = nullptr;
        PlayerCharacter::holdDeath = nullptr;
    }
    if (GameC* game = game_.Get()) game->OnLevelStartLoading.Remove(this, &ReviveOfferUI::OnLevelStartLoading);
}

bool ReviveOfferUI::HoldDeath(PlayerCharacter& car) {
    ReviveOfferUI* screen = current_;
    return screen && screen->Hold(car);
}

void ReviveOfferUI::SetRevives(int count) {
    revives = std::max(0, count);
    revivesUsed = 0;
}

void ReviveOfferUI::OnLevelStartLoading(int level) {
    (void)level;
    if (offering_) Close();
    SetRevives(0);
}

bool ReviveOfferUI::Hold(PlayerCharacter& car) {
    if (offering_ || revives < 1 || car.isDeath) return false;
    offering_ = true;
    car_ = &car;
    engine::Time::SetTimeScale(0);
    Format::SetText(leftText.Get(), leftFormat, {revives - 1});
    Show();
    if (Korvane::UI::ReviveTimerUI* countdown = timer.Get()) countdown->StartTimer();
    if (watch_.running()) StopRoutine(watch_);
    watch_ = StartRoutine(WatchCountdown());
    return true;
}

engine::Routine ReviveOfferUI::WatchCountdown() {
    // The countdown raises nothing when it runs out: watch it, and let the run end once it has.
    co_await engine::NextFrame();
    for (;;) {
        Korvane::UI::ReviveTimerUI* countdown = timer.Get();
        if (!countdown || !countdown->timerRoutine.running()) break;
        co_await engine::NextFrame();
    }
    if (afterRunOut > 0) co_await engine::WaitRealSeconds(afterRunOut);
    if (offering_) Decline();
}

void ReviveOfferUI::Close() {
    offering_ = false;
    if (Korvane::UI::ReviveTimerUI* countdown = timer.Get()) countdown->StopTimer();
    if (watch_.running()) StopRoutine(watch_);
    watch_ = {};
    Hide();
    engine::Time::SetTimeScale(1);
}

void ReviveOfferUI::Accept() {
    if (!offering_) return;
    Close();
    --revives;
    ++revivesUsed;
    Taptic::Selection();
    PlayerCharacter* car = car_.Get();
    if (!car) return;
    car->helth = car->maxHelth * healthShare;
    if (GameC* game = game_.Get(); game && game->events) game->events->PlayerHelthChange(healthShare);
    // The crowd that wrecked the car goes (a boss loses half its health, as to a nuke).
    LevelC* level = LevelC::Instance();
    EnemysC* horde = level ? level->enemysC.Get() : nullptr;
    if (!horde) return;
    std::vector<EnemyCharacter*> near;
    const engine::Vector3 at = car->Position();
    for (const auto& ref : horde->enemys) {
        EnemyCharacter* enemy = ref.Get();
        if (enemy && enemy->helth > 0 && glm::distance(enemy->Position(), at) <= clearRadius) near.push_back(enemy);
    }
    for (EnemyCharacter* enemy : near) enemy->OnNukeUse();
}

void ReviveOfferUI::Decline() {
    if (!offering_) return;
    Close();
    Taptic::Selection();
    if (PlayerCharacter* car = car_.Get(); car && !car->isDeath) car->OnDeath();
}
