// The interface drawn in a real window: the sample screen's text, images and a click seen in the pixels.

#include <gtest/gtest.h>

#include "RenderWindowSupport.h"
#include "engine/render/Camera.h"
#include "engine/runtime/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

class UiWindowTest : public RenderWindowTest {
protected:
    void SetUp() override {
        RenderWindowTest::SetUp();
        if (IsSkipped()) return;
        SceneObject* cam = world->CreateObject("Camera");
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.05f, 0.05f, 0.08f, 1};
        sample = Place("samples/ui_sample");
        ASSERT_NE(sample, nullptr);
    }
    // The screen rect of a named element of the sample, as fractions of the picture from its top-left corner.
    Rect Spot(const char* path) {
        Transform* t = sample->transform.Find(path);
        EXPECT_NE(t, nullptr) << path;
        const Rect r = t->gameObject().GetComponent<RectTransform>()->screenRect();
        const float w = static_cast<float>(world->screen.width), h = static_cast<float>(world->screen.height);
        return {r.x / w, 1 - (r.y + r.height) / h, r.width / w, r.height / h};
    }
    // Pixels of the rect `r` (fractions) whose colour is near `c`, as a fraction of the rect.
    static float Share(const Picture& p, const Rect& r, glm::vec3 c, float tolerance = 0.2f) {
        int near = 0, all = 0;
        for (int y = static_cast<int>(r.y * p.height); y < static_cast<int>((r.y + r.height) * p.height); ++y) {
            for (int x = static_cast<int>(r.x * p.width); x < static_cast<int>((r.x + r.width) * p.width); ++x) {
                ++all;
                if (glm::length(p.At(x, y) - c) < tolerance) ++near;
            }
        }
        return all ? static_cast<float>(near) / static_cast<float>(all) : 0;
    }
    Camera* camera = nullptr;
    SceneObject* sample = nullptr;
};

TEST_F(UiWindowTest, SampleScreenDrawsTextImagesAndAnswersAClick) {
    const Picture p = Shoot();
    const glm::vec3 gold(1, 0.85f, 0.2f), cyan(0.2f, 0.8f, 1), green(0.16f, 0.62f, 0.28f), star(1, 0.82f, 0.18f);

    // The Chinese banner: strokes of gold inside its box, but far from filling it.
    const float banner = Share(p, Spot("Banner"), gold);
    EXPECT_GT(banner, 0.08f) << "the banner's glyphs are drawn";
    EXPECT_LT(banner, 0.7f);

    // The radial fill (65 % from the top, clockwise): the right half is filled, the upper left is not.
    const Rect fill = Spot("Fill");
    const Rect rightHalf{fill.x + fill.width * 0.6f, fill.y + fill.height * 0.3f, fill.width * 0.2f, fill.height * 0.4f};
    const Rect upperLeft{fill.x + fill.width * 0.25f, fill.y + fill.height * 0.2f, fill.width * 0.15f, fill.height * 0.15f};
    EXPECT_GT(Share(p, rightHalf, cyan), 0.9f);
    EXPECT_LT(Share(p, upperLeft, cyan), 0.05f);

    // The button is green around its white label.
    const Rect button = Spot("PlayButton");
    const Rect edge{button.x + button.width * 0.03f, button.y + button.height * 0.4f, button.width * 0.04f, button.height * 0.2f};
    EXPECT_GT(Share(p, edge, green), 0.9f);
    EXPECT_GT(Share(p, Spot("PlayButton/Label"), glm::vec3(1)), 0.02f) << "white label text";

    // The star shows; a click on the button hides it.
    const Rect starCore = Spot("Star");
    const Rect core{starCore.x + starCore.width * 0.4f, starCore.y + starCore.height * 0.4f, starCore.width * 0.2f, starCore.height * 0.2f};
    EXPECT_GT(Share(p, core, star), 0.9f);
    InputDriver driver(*world);
    ASSERT_TRUE(driver.TapButton("PlayButton"));
    const Picture after = Shoot(4);
    EXPECT_LT(Share(after, core, star), 0.05f) << "the click toggled the star off";
}

TEST_F(UiWindowTest, TheJoystickFollowsAPress) {
    InputDriver driver(*world);
    ASSERT_TRUE(driver.HoldJoystick({1, 0}));
    const Picture p = Shoot(3);
    Transform* knob = sample->transform.Find("Joystick/Background/Knob");
    ASSERT_NE(knob, nullptr);
    const Rect r = knob->gameObject().GetComponent<RectTransform>()->screenRect();
    const int cx = static_cast<int>(r.center().x), cy = p.height - 1 - static_cast<int>(r.center().y);
    EXPECT_GT(p.At(cx, cy).x, 0.9f) << "the white knob is drawn where the layout put it";
    EXPECT_GT(r.center().x, static_cast<float>(world->screen.width) * 0.5f) << "pushed to the right";
}

}  // namespace
