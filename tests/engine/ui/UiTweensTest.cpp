// Interface tweens move their property, keep running unscaled during a pause, and die with their component.

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

class UiTweensTest : public UiFixture {};

TEST_F(UiTweensTest, PropertiesReachTheirEndValues) {
    SetScreen(1080, 1920);
    SceneObject* canvas = MakeCanvas();
    Image* bar = AddImage(canvas, "Bar", {0, 0}, {100, 20});
    bar->fillAmount = 0;
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->alpha = 0;
    RectTransform& rt = bar->rectTransform();
    // Linear easing makes the halfway value predictable: half the time gives half the fill.
    TweenFillAmount(*bar, 1, 0.5f).SetEase(Ease::Linear);
    TweenFade(*group, 1, 0.5f).SetUpdate(true);
    TweenSize(rt, {628, 82}, 0.5f);
    TweenAnchoredPositionY(rt, 200, 0.5f);
    Time::SetTimeScale(0);
    // Forty frames of 1/60 s are about 0.67 s of real time, longer than the 0.5 s fade, while
    // scaled time has not moved.
    Frames(40);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "unscaled fade runs during the pause";
    EXPECT_FLOAT_EQ(bar->fillAmount, 0) << "scaled tweens wait";
    Time::SetTimeScale(1);
    // Fifteen frames are 0.25 s, half of the tween. The tolerance of 0.04 allows for one frame
    // more or less, as a frame adds 1/30 to the fill.
    Frames(15);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.04f);
    Frames(30);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    EXPECT_EQ(rt.sizeDelta, Vector2(628, 82));
    EXPECT_NEAR(rt.transform().position().y, 960 + 200, 1e-3f);
}

TEST_F(UiTweensTest, TweensEndWithTheirComponent) {
    SceneObject* canvas = MakeCanvas();
    Image* image = AddImage(canvas, "Image", {0, 0}, {10, 10});
    // The tween lasts a second and the test steps four frames in all, so it can't have ended by
    // simply finishing.
    Tween t = TweenFade(*image, 0, 1);
    Frames(2);
    world.Destroy(&image->gameObject());
    Frames(2);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
