#include "Korvane/SceneFaders/FaderSquareAnimationBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Screen.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Korvane::SceneFaders {

void FaderSquareAnimationBase::Describe(engine::Fields& f) {
    BaseSceneFaderAnimation::Describe(f);
    f("horizontalPartTemplates", horizontalPartTemplates)("verticalPartTemplate", verticalPartTemplate);
    f("partParrent", partParrent)("partsPerIterationCoef", partsPerIterationCoef).Range(0, 1000);
    f("partCountCoef", partCountCoef).Range(0, 100000);
    f("loadingText", loadingText);
}

void FaderSquareAnimationBase::Awake() { Generate(); }

int FaderSquareAnimationBase::GridCount(float pixels, float edge) {
    if (!(edge > 0)) return 0;
    // nearbyint rounds halves to the even neighbour in the default rounding mode. Every tile is an object: a
    // tiny edge stops at kMaxGridCount tiles a side.
    return static_cast<int>(std::min(std::nearbyint(pixels / edge), static_cast<float>(kMaxGridCount)));
}

void FaderSquareAnimationBase::Generate() {
    parts.clear();
    const int columns = GridCount(static_cast<float>(engine::Screen::width()), partCountCoef);
    const int rows = GridCount(static_cast<float>(engine::Screen::height()), partCountCoef);
    partsPerIteration = static_cast<int>(std::nearbyint(partsPerIterationCoef * static_cast<float>(rows)));
    // Even rows begin with the second template, so two templates make a chequered grid.
    if (!verticalPartTemplate || !partParrent || horizontalPartTemplates.size() < 2) return;
    for (int r = 0; r < rows; ++r) {
        engine::SceneObject* row = engine::WorldOf(*this).Instantiate(verticalPartTemplate->gameObject(), &partParrent->transform());
        // With three templates, row 0 uses 1, 2, 0, 1 and row 1 uses 0, 1, 2, 0. An empty template
        // leaves its tile out, but the index still moves on.
        size_t k = r % 2 == 0 ? 1 : 0;
        for (int c = 0; c < columns; ++c) {
            const engine::Image* tile = horizontalPartTemplates[k].Get();
            if (tile) {
                engine::SceneObject* copy = engine::WorldOf(*this).Instantiate(tile->gameObject(), &row->transform);
                if (auto* image = copy->GetComponent<engine::Image>()) parts.emplace_back(image);
            }
            k = (k + 1) % horizontalPartTemplates.size();
        }
    }
}

void FaderSquareAnimationBase::Show(std::function<void()> callback) {
    // Stopping comes before Order: a suspended Fade holds an index into `parts`, and resuming it
    // after a reorder could skip tiles and fade others twice. A step stopped midway does not run
    // its callback.
    StopAllRoutines();
    Order();
    StartRoutine(Fade(1, std::move(callback)));
}

void FaderSquareAnimationBase::Hide(std::function<void()> callback) {
    StopAllRoutines();
    Order();
    StartRoutine(Fade(0, std::move(callback)));
}

engine::Routine FaderSquareAnimationBase::Fade(float alpha, std::function<void()> callback) {
    if (loadingText) {
        engine::KillTweens(*loadingText);
        Timed(engine::TweenFade(*loadingText, alpha, 0.3f));
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (engine::Image* tile = parts[i].Get()) {
            // A fade of the step before would otherwise fight this one to the end.
            engine::KillTweens(*tile);
            Timed(engine::TweenFade(*tile, alpha, 0.1f));
        }
        if (partsPerIteration > 0 && i % static_cast<size_t>(partsPerIteration) == 0) {
            co_await engine::NextFrame();
        }
    }
    if (callback) callback();
}

void FaderSquareAnimationBase::SetAll(float alpha) {
    StopAllRoutines();
    for (const auto& tile : parts) {
        if (!tile) continue;
        engine::KillTweens(*tile);
        tile->SetAlpha(alpha);
    }
    if (loadingText) {
        engine::KillTweens(*loadingText);
        loadingText->alpha = alpha;
    }
}

void FaderSquareAnimationBase::ShowImmediately() {
    gameObject().SetActive(true);
    SetAll(1);
}

void FaderSquareAnimationBase::HideImmediately() { SetAll(0); }

}  // namespace Korvane::SceneFaders
