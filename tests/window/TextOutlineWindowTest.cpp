// The text material in the pixels: yellow letters over light ground get a dark rim with the outline on, and
// none with it off.

#include <gtest/gtest.h>

#include "RenderWindowSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

class TextOutlineWindowTest : public RenderWindowTest {
protected:
    void SetUp() override {
        RenderWindowTest::SetUp();
        if (IsSkipped()) return;
        SceneObject* cam = world->CreateObject("Camera");
        Camera* camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = kConcrete;
        SceneObject* canvas = world->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* o = canvas->CreateChild("Label");
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = {1000, 400};
        label = o->AddComponent<TextLabel>();
        label->text = "HORDE";
        label->fontSize = 200;
        label->bold = true;
        label->color = Color(1, 0.85f, 0.3f, 1);  // the HUD's yellow
    }
    // Shares of the label's box: pixels near the text's yellow, and dark pixels (the rim).
    struct Counts {
        float yellow = 0, dark = 0;
    };
    Counts Count(const Picture& p) const {
        const Rect r = label->rectTransform().screenRect();
        int yellow = 0, dark = 0, all = 0;
        for (int y = p.height - static_cast<int>(r.y + r.height); y < p.height - static_cast<int>(r.y); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const glm::vec3 c = p.At(x, y);
                ++all;
                if (glm::length(c - glm::vec3(1, 0.85f, 0.3f)) < 0.15f) ++yellow;
                if ((c.x + c.y + c.z) / 3 < 0.25f) ++dark;
            }
        }
        return {static_cast<float>(yellow) / static_cast<float>(all), static_cast<float>(dark) / static_cast<float>(all)};
    }
    static constexpr Color kConcrete{0.86f, 0.86f, 0.84f, 1};
    TextLabel* label = nullptr;
};

TEST_F(TextOutlineWindowTest, TheOutlineDrawsADarkRimAroundLightLetters) {
    const Counts off = Count(Shoot());
    label->material.outlineWidth = 8;
    label->material.outlineColor = Color(0.08f, 0.06f, 0.04f, 1);
    const Counts on = Count(Shoot());
    EXPECT_LT(off.dark, 0.002f) << "no dark pixels around the letters without an outline";
    EXPECT_GT(on.dark, 0.03f) << "a dark rim with the outline on";
    EXPECT_GT(on.yellow, 0.05f) << "the letters stay yellow inside their rim";
    EXPECT_GT(on.yellow, off.yellow * 0.6f);

    // A soft shadow alone darkens the ground beside the letters without a hard rim all around.
    label->material = {};
    label->material.shadowOffset = {8, -8};
    label->material.shadowColor = Color(0, 0, 0, 0.9f);
    label->material.shadowSoftness = 3;
    const Counts shadow = Count(Shoot());
    EXPECT_GT(shadow.dark, 0.01f);
    EXPECT_LT(shadow.dark, on.dark);
}

}  // namespace
