// The layout keeps, per canvas, whether it is a root canvas and the scale it fitted, and works them out again
// only when what they depend on changed. Whatever changes, the canvases laid out and their scales must be what
// asking afresh gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace engine;

namespace {

class CanvasRootTest : public UiFixture {
public:  // the cases' changes reach into the fixture
    World& w() { return world; }
    void Screen(int width, int height) { SetScreen(width, height); }
    Canvas* Add(SceneObject* o) {
        auto* c = o->AddComponent<Canvas>();
        made.push_back(c);
        return c;
    }
    std::vector<Ref<Canvas>> made;
    // Every canvas is laid out as a root exactly when it is enabled, active and has no canvas above it, and
    // every laid-out one has the scale the screen gives it now.
    void ExpectAsAskedAfresh(const std::string& what) {
        SCOPED_TRACE(what);
        world.ui().Layout();
        const std::vector<Canvas*>& laidOut = world.ui().canvases();
        for (const Ref<Canvas>& ref : made) {
            Canvas* c = ref.Get();
            if (!c) continue;
            const bool expected = c->isActiveAndEnabled() && c->isRootCanvas();
            const bool found = std::find(laidOut.begin(), laidOut.end(), c) != laidOut.end();
            EXPECT_EQ(found, expected) << c->gameObject().Path();
            if (found) {
                EXPECT_EQ(c->scaleFactor(), c->ComputeScaleFactor(world.screen.width, world.screen.height))
                    << c->gameObject().Path();
            }
        }
    }
};

TEST_F(CanvasRootTest, RootCanvasesAreFoundAfreshWhenTheirAncestryChanges) {
    SceneObject* outer = MakeCanvas("Outer");
    made.push_back(outer->GetComponent<Canvas>());
    SceneObject* holder = world.CreateObject("Holder");
    SceneObject* panel = holder->CreateChild("Panel");
    Add(panel);
    // Deeper than the ancestors a canvas keeps: ten plain objects over one canvas.
    SceneObject* top = world.CreateObject("Top");
    SceneObject* deep = top;
    for (int i = 0; i < 10; ++i) deep = deep->CreateChild("Level" + std::to_string(i));
    Add(deep);
    ExpectAsAskedAfresh("as built");

    struct Case {
        const char* what;
        void (*change)(CanvasRootTest&, SceneObject* outer, SceneObject* holder, SceneObject* top);
    };
    const Case cases[] = {
        {"the holder moved under another canvas",
         [](CanvasRootTest&, SceneObject* o, SceneObject* h, SceneObject*) { h->transform.SetParent(&o->transform); }},
        {"and back to the top", [](CanvasRootTest&, SceneObject*, SceneObject* h, SceneObject*) { h->transform.SetParent(nullptr); }},
        {"a canvas added to the holder",
         [](CanvasRootTest& t, SceneObject*, SceneObject* h, SceneObject*) { t.Add(h); }},
        {"that canvas disabled (it still nests)",
         [](CanvasRootTest&, SceneObject*, SceneObject* h, SceneObject*) { h->GetComponent<Canvas>()->SetEnabled(false); }},
        {"that canvas destroyed",
         [](CanvasRootTest& t, SceneObject*, SceneObject* h, SceneObject*) {
             t.w().Destroy(h->GetComponent<Canvas>());
             t.w().Step();
         }},
        {"a canvas added far above a deep one",
         [](CanvasRootTest& t, SceneObject*, SceneObject*, SceneObject* above) { t.Add(above); }},
        {"the outer canvas deactivated",
         [](CanvasRootTest&, SceneObject* o, SceneObject*, SceneObject*) { o->SetActive(false); }},
        {"the holder replaced by a new one under the top canvas",
         [](CanvasRootTest& t, SceneObject*, SceneObject* h, SceneObject* above) {
             SceneObject* fresh = above->CreateChild("Fresh");
             h->children().front()->transform.SetParent(&fresh->transform);
             t.w().Destroy(h);
             t.w().Step();
         }},
    };
    for (const Case& c : cases) {
        c.change(*this, outer, holder, top);
        ExpectAsAskedAfresh(c.what);
        world.Step();
        ExpectAsAskedAfresh(std::string(c.what) + ", a frame later");
    }
    EXPECT_FALSE(panel->GetComponent<Canvas>()->isRootCanvas());
}

TEST_F(CanvasRootTest, TheScaleFollowsTheScreenAndTheCanvasFields) {
    SceneObject* o = MakeCanvas("Hud", 0, 0.5f);
    auto* canvas = o->GetComponent<Canvas>();
    made.push_back(canvas);
    struct Case {
        const char* what;
        void (*change)(CanvasRootTest&, Canvas&);
    };
    const Case cases[] = {
        {"a resize", [](CanvasRootTest& t, Canvas&) { t.Screen(540, 960); }},
        {"a rotation to landscape", [](CanvasRootTest& t, Canvas&) { t.Screen(1920, 1080); }},
        {"matched to the height", [](CanvasRootTest&, Canvas& c) { c.matchWidthOrHeight = 1; }},
        {"another reference", [](CanvasRootTest&, Canvas& c) { c.referenceResolution = {720, 1280}; }},
        {"constant pixels", [](CanvasRootTest&, Canvas& c) { c.scaleMode = CanvasScaleMode::ConstantPixelSize; }},
        {"a constant of 2", [](CanvasRootTest&, Canvas& c) { c.constantScaleFactor = 2; }},
        {"scaled with the screen again", [](CanvasRootTest&, Canvas& c) { c.scaleMode = CanvasScaleMode::ScaleWithScreenSize; }},
        {"the first size again", [](CanvasRootTest& t, Canvas&) { t.Screen(1080, 1920); }},
    };
    float last = -1;
    for (const Case& c : cases) {
        c.change(*this, *canvas);
        ExpectAsAskedAfresh(c.what);
        EXPECT_NE(canvas->scaleFactor(), last) << c.what << ": each case changes the scale";
        last = canvas->scaleFactor();
    }
}

}  // namespace
