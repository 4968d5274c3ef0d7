#pragma once
// The game root (hub, save system, loader) with an interface canvas, the coin pool and the coin flight: enough
// for the reward counter and the end screens. Screens are built in code with their buttons and panels.

#include <memory>
#include <string>

#include "Korvane/UI/UILevelScore.h"
#include "app/SLS.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "support/GameRootFixture.h"
#include "toolkit/CoinsAnimator.h"
#include "toolkit/PoolManager.h"

class CoinsFixture : public GameRootFixture {
protected:
    CoinsFixture() {
        pools = world.CreateObject("Pools")->AddComponent<PoolManager>();
        auto coin = std::make_unique<engine::SceneObject>("Coin");
        coin->AddComponent<engine::RectTransform>()->sizeDelta = {80, 80};
        coin->AddComponent<engine::Image>();
        coin->AddComponent<PoolObject>();
        coinTemplate = world.templates.Add("coin", std::move(coin))->GetComponent<PoolObject>();
        pools->CreatePool(&coinTemplate->gameObject(), 20);

        auto ui = std::make_unique<engine::SceneObject>("Interface");
        ui->AddComponent<engine::Canvas>();
        canvas = world.Attach(std::move(ui), nullptr);
        engine::SceneObject* targetObject = Child(canvas, "CoinsTarget", {1, 1}, {-100, -100});
        target = targetObject->GetComponent<engine::RectTransform>();
        engine::SceneObject* flight = Child(canvas, "CoinsFlight", {0.5f, 0.5f}, {0, 0});  // the layer above all
        coins = flight->AddComponent<CoinsAnimator>();
        coins->target = target;
        coins->coinTemplate = coinTemplate;
        coins->flightLayer = flight->GetComponent<engine::RectTransform>();
    }

    // A child of `parent` with a rect pinned at `anchor`, offset by `position` (canvas units).
    engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 position) {
        engine::SceneObject* o = parent->CreateChild(name);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = anchor;
        rect->anchoredPosition = position;
        return o;
    }
    engine::TextLabel* Label(engine::SceneObject* parent, const std::string& name) {
        return Child(parent, name, {0.5f, 0.5f}, {0, 0})->AddComponent<engine::TextLabel>();
    }
    engine::Button* MakeButton(engine::SceneObject* parent, const std::string& name) {
        engine::SceneObject* o = Child(parent, name, {0.5f, 0.5f}, {0, 0});
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    }
    // A reward counter with its label and icon under `parent`.
    template <class T = Korvane::UI::UILevelScore>
    T* MakeCounter(engine::SceneObject* parent) {
        engine::SceneObject* o = Child(parent, "Score", {0.5f, 0.5f}, {0, 0});
        auto* counter = o->AddComponent<T>();
        counter->scoreText = Label(o, "Text");
        counter->scoreImage = Child(o, "Icon", {0.5f, 0.5f}, {-100, 0})->GetComponent<engine::RectTransform>();
        return counter;
    }

    int Balance() { return SLS::Data()->Game.Coins.Value(); }
    int IdleCoins() { return pools->IdleCount(&coinTemplate->gameObject()); }
    // Frames of 1/60 s until `done` holds, at most `limit`; the number of frames taken, or -1.
    template <class F>
    int FramesUntil(F done, int limit = 1200) {
        for (int i = 1; i <= limit; ++i) {
            world.Step();
            if (done()) return i;
        }
        return -1;
    }

    PoolManager* pools = nullptr;
    PoolObject* coinTemplate = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::RectTransform* target = nullptr;
    CoinsAnimator* coins = nullptr;
};
