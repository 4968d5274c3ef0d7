#pragma once
// The shared half of the two tile covers: a screen-filling grid of tile images made once when the component is
// created, and a step that fades every tile in (or out) in some order, spreading the fades' starts over frames.
// FaderRandomSquareAnimation and FaderWaveSquareAnimation differ only in that order.

#include <functional>
#include <vector>

#include "Korvane/SceneFaders/BaseSceneFaderAnimation.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

namespace Korvane::SceneFaders {

class FaderSquareAnimationBase : public BaseSceneFaderAnimation {
public:
    std::vector<engine::Ref<engine::Image>> horizontalPartTemplates;  // tile templates, at least two
    engine::Ref<engine::HorizontalLayoutGroup> verticalPartTemplate;  // the row template
    engine::Ref<engine::RectTransform> partParrent;                   // receives the rows
    static constexpr int kMaxGridCount = 256;  // tiles a side at most, however small the edge
    float partsPerIterationCoef = 0;   // tiles started per frame, per row of the grid
    float partCountCoef = 0;           // tile edge, screen pixels
    engine::Ref<engine::CanvasGroup> loadingText;
    std::vector<engine::Ref<engine::Image>> parts;  // the created tiles, in the current animation order
    int partsPerIteration = 0;                      // computed by Generate

    void Describe(engine::Fields& f) override;

    // Builds the grid for the current screen size (see the class comment); clears `parts` first.
    void Generate();
    // Grid size for a screen: columns and rows, each rounded to the nearest integer, halves to even.
    static int GridCount(float pixels, float edge);

    void Show(std::function<void()> callback) override;
    void Hide(std::function<void()> callback) override;
    void ShowImmediately() override;
    void HideImmediately() override;

protected:
    void Awake() override;
    // Puts `parts` into the order of the next step.
    virtual void Order() = 0;

private:
    engine::Routine Fade(float alpha, std::function<void()> callback);
    void SetAll(float alpha);
};

}  // namespace Korvane::SceneFaders
