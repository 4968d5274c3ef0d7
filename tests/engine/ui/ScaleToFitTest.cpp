// Shrinking a block to fit its parent, and canvases that belong to the play: a block laid out for a tall portrait
// screen stays whole at every window shape and after changes of size both ways; a canvas hidden while paused is
// neither drawn nor hit at time scale 0 and comes back when time runs.

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/ScaleToFit.h"

using namespace engine;

namespace {

class ScaleToFitTest : public UiFixture {
protected:
    ScaleToFitTest() {
        canvas = MakeCanvas("Canvas", 0, 0.5f);
        panel = AddRect(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {1080, 1460});
        fit = panel->gameObject().AddComponent<ScaleToFit>();
        fit->margin = {0, 16};
    }
    ~ScaleToFitTest() override { Time::SetTimeScale(1); }
    SceneObject* canvas = nullptr;
    RectTransform* panel = nullptr;
    ScaleToFit* fit = nullptr;
};

TEST_F(ScaleToFitTest, ABlockStaysWholeAtEveryWindowShapeAndAfterEveryChangeOfSize) {
    struct Size {
        int width, height;
        bool roomy;  // the block fits unscaled
    };
    // Portrait, square and landscape, and back again: each size must hold whatever came before it.
    const Size sizes[] = {{540, 960, true},  {900, 600, false}, {480, 480, false}, {1080, 1920, true},
                          {800, 480, false}, {1200, 700, false}, {1920, 1080, false}, {480, 960, false},
                          {540, 960, true},  {1600, 1200, false}};
    for (const Size& s : sizes) {
        SetScreen(s.width, s.height);
        Frames(1);
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const float scale = panel->transform().localScale().x;
        EXPECT_EQ(panel->transform().localScale().y, scale) << "uniform";
        if (s.roomy) {
            EXPECT_EQ(scale, 1) << "never grown past its own size";
        } else {
            EXPECT_LT(scale, 1);
        }
        const Rect r = panel->screenRect();
        EXPECT_GE(r.x, -0.5f);
        EXPECT_GE(r.y, -0.5f);
        EXPECT_LE(r.x + r.width, s.width + 0.5f);
        EXPECT_LE(r.y + r.height, s.height + 0.5f);
        // A side that limits the block is used in full less the margins: it is shrunk no more than it must be.
        const float canvasScale = canvas->GetComponent<Canvas>()->scaleFactor();
        const float limitingSide = std::min(s.width / (1080 * canvasScale), (s.height - 32 * canvasScale) /
                                                                                 (1460 * canvasScale));
        if (!s.roomy) {
            EXPECT_NEAR(scale, limitingSide, 1e-3f);
        }
    }
}

TEST_F(ScaleToFitTest, TheScaleForARoomOnBothSidesOfTheFit) {
    struct Case {
        Vector2 room;
        float scale;
    };
    fit->margin = {10, 10};
    const Case cases[] = {
        {{1100, 1480}, 1},        // exactly the block and its margins
        {{1101, 1600}, 1},        // a little more: still not grown
        {{560, 1480}, 0.5f},      // room for half the width and the margins
        {{1100, 750}, 0.5f},      // room for half the height and the margins
        {{10, 10}, 0.01f},        // no room at all: the smallest scale, never 0 or below
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(fit->ScaleFor({1080, 1460}, c.room), c.scale, 1e-4f) << c.room.x << "x" << c.room.y;
    }
    fit->maxScale = 2;
    EXPECT_NEAR(fit->ScaleFor({1080, 1460}, {4000, 4000}), 2, 1e-4f) << "a larger cap lets it grow";
}

TEST_F(ScaleToFitTest, ACanvasOfThePlayIsNeitherDrawnNorHitWhilePaused) {
    SetScreen(1080, 1920);
    SceneObject* hints = MakeCanvas("Hints", 5);
    hints->GetComponent<Canvas>()->hiddenWhilePaused = true;
    UiCounter* clicks = Counter();
    AddButton(hints, "Hint", {0, 0}, {200, 200})->onClick.Add(clicks, &UiCounter::Hit);
    struct Step {
        float timeScale;
        bool laidOut;
        int clicks;
    };
    const Step steps[] = {{1, true, 1}, {0, false, 1}, {0.5f, true, 2}, {0, false, 2}, {1, true, 3}};
    for (const Step& s : steps) {
        Time::SetTimeScale(s.timeScale);
        driver.Tap({540, 960});
        Frames(3);
        const auto& laidOut = world.ui().canvases();
        const bool found = std::find(laidOut.begin(), laidOut.end(), hints->GetComponent<Canvas>()) != laidOut.end();
        EXPECT_EQ(found, s.laidOut) << "time scale " << s.timeScale;
        EXPECT_EQ(clicks->count, s.clicks) << "time scale " << s.timeScale;
        EXPECT_NE(std::find(laidOut.begin(), laidOut.end(), canvas->GetComponent<Canvas>()), laidOut.end())
            << "an ordinary canvas is drawn whatever the time scale";
    }
}

}  // namespace
