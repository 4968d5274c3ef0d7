#include "toolkit/CoinsAnimator.h"

#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(CoinsAnimator)

namespace {
constexpr float kReferenceWidth = 1080;
}

void CoinsAnimator::Describe(engine::Fields& f) {
    f("target", target)("coinTemplate", coinTemplate)("radius", radius)("delayTime", delayTime);
    f("popUpTime", popUpTime)("moveDelay", moveDelay)("popupEase", popupEase)("moveEase", moveEase);
    f("moveSpeed", moveSpeed)("flightLayer", flightLayer);
}

float CoinsAnimator::GetScreenCoef() const { return static_cast<float>(engine::Screen::width()) / kReferenceWidth; }

void CoinsAnimator::Animate(engine::Vector3 spawnPosition, std::function<void()> onComplete, bool unscaledTime) {
    StartRoutine(AnimateRoutine(spawnPosition, std::move(onComplete), unscaledTime));
}

engine::Routine CoinsAnimator::AnimateRoutine(engine::Vector3 spawnPosition, std::function<void()> onComplete,
                                              bool unscaled) {
    if (delayTime > 0) co_await engine::WaitRealSeconds(delayTime);

    std::array<engine::RoutineHandle, kCoinCount> coins;
    PoolManager* pools = PoolManager::Instance();
    engine::RectTransform* destination = target.Get();
    if (pools && destination) {
        engine::RectTransform* layer = flightLayer.Get();
        for (int i = 0; i < kCoinCount; ++i) {
            PoolObject* coin = pools->ReuseObject(coinTemplate.Get(), &(layer ? layer : destination)->transform());
            if (!coin) break;
            // The coin waits at the target until its burst.
            if (layer) coin->transform().SetPosition(destination->transform().position());
            coins[i] = StartRoutine(CoinRoutine(coin, i + 1, spawnPosition, unscaled));
        }
    }
    for (const engine::RoutineHandle& coin : coins) {
        if (coin.valid()) co_await coin;
    }
    if (onComplete) onComplete();
}

namespace {
// A coin handed back meanwhile (every pooled object returns when a level starts loading) is no longer ours.
bool Flying(const engine::Ref<PoolObject>& coin) { return coin && coin->gameObject().activeSelf(); }
}  // namespace

engine::Routine CoinsAnimator::CoinRoutine(engine::Ref<PoolObject> coin, int frameDelay,
                                           engine::Vector3 spawnPosition, bool unscaled) {
    for (int i = 0; i < frameDelay; ++i) co_await engine::NextFrame();
    if (!coin || !target) co_return;

    const float a = GetScreenCoef();
    const engine::Vector2 p = engine::Random::insideUnitCircle();
    engine::Transform& t = coin->transform();
    t.SetPosition(spawnPosition);
    engine::Tween burst = engine::TweenPosition(t, spawnPosition + engine::Vector3(p.x * radius * a, p.y * radius * a, 0),
                                                popUpTime)
                              .SetEase(popupEase)
                              .SetUpdate(unscaled);
    if (unscaled) {
        co_await engine::WaitRealSeconds(popUpTime);
    } else {
        co_await engine::WaitSeconds(popUpTime);
    }
    if (!Flying(coin) || !target) co_return;

    // The routine may resume a frame before the burst's last step: finish it so the flight starts from its end.
    if (burst.IsActive()) burst.Kill(true);
    engine::TweenScale(t, 1.0f, 2 * popUpTime).From(1.25f).SetEase(engine::Ease::OutElastic).SetUpdate(unscaled);
    const engine::Vector3 end = target->transform().position();
    const float speed = moveSpeed * a;
    const float duration = speed > 0 ? glm::distance(t.position(), end) / speed : 0;
    engine::TweenPosition(t, end, duration).SetDelay(moveDelay).SetEase(moveEase).SetUpdate(unscaled);
    if (unscaled) {
        co_await engine::WaitRealSeconds(moveDelay + duration);
    } else {
        co_await engine::WaitSeconds(moveDelay + duration);
    }
    if (!Flying(coin)) co_return;

    // A short flight ends before the elastic settle; a returned coin must carry no tween into its next take.
    engine::KillTweens(t);
    t.SetLocalScale(engine::Vector3(1));
    coin->Destroy();
}
