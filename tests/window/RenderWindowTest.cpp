/*
 * Checks the renderer by changing one thing at a time in a small scene and comparing screenshots.
 * RenderSceneTest builds that scene on top of the window and world from RenderWindowTest;
 * PictureSpot turns world points into the picture fractions that Picture::Mean takes. Thresholds
 * are margins between pictures or colour channels, not exact colours. Several tests also undo
 * their change and expect the first picture back. The last two leave this scene: one draws a
 * template, the other runs the built game as a separate process.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "RenderWindowSupport.h"
#include "engine/core/Log.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRendererData.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderPipelineAsset.h"

using namespace engine;

namespace {

// A grey ground, a red box in the middle, a blue box far away, a camera looking down at them and the sun.
class RenderSceneTest : public RenderWindowTest {
protected:
    void SetUp() override {
        RenderWindowTest::SetUp();
        // A skip in the base SetUp returns only from that function, and world is then null, so
        // this one has to stop by itself.
        if (IsSkipped()) return;
        SceneObject* cam = world->CreateObject("Camera");
        cam->transform.SetPosition({0, 6, -8});
        cam->transform.SetEulerAngles({35, 0, 0});
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.2f, 0.3f, 0.5f, 1};
        SceneObject* sunObject = world->CreateObject("Sun");
        sunObject->transform.SetEulerAngles({50, 30, 0});
        sun = sunObject->AddComponent<Light>();
        // The ground is 0.1 thick and centred at -0.05, so its top lies at y = 0. The boxes are
        // raised by half their height to stand on it: the red one spans y 0 to 2.
        ground = Box("Ground", {0, -0.05f, 10}, {40, 0.1f, 60}, {0.6f, 0.6f, 0.6f, 1});
        box = Box("Box", {0, 1, 0}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
        far = Box("Far", {0, 1.5f, 30}, {6, 3, 2}, {0.1f, 0.2f, 0.9f, 1});
        SceneObject* settings = world->CreateObject("Pipeline");
        pipeline = settings->AddComponent<RenderPipelineAsset>();
        features = settings->AddComponent<ForwardRendererData>();
        // Tests switch these by index: 0 is the outline, 1 the ambient occlusion. Both start
        // inactive, as do the volume's effects below, so a first picture is a plain baseline.
        features->features = {{"Outline", RendererFeatureKind::Outline, false, 1, 1.5f, {0, 0, 0, 1}},
                              {"SSAO", RendererFeatureKind::ScreenSpaceAmbientOcclusion, false, 1, 1, {0, 0, 0, 1}}};
        volume = settings->AddComponent<PostProcessVolume>();
        volume->bloom.active = volume->vignette.active = volume->colorAdjustments.active = false;
    }
    MeshRenderer* Box(const char* name, Vector3 position, Vector3 scale, Color color) {
        SceneObject* o = world->CreateObject(name);
        o->transform.SetPosition(position);
        o->transform.SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->material()->color = color;
        r->material()->smoothness = 0;
        return r;
    }
    // Where a world point lands in the picture, as fractions from the top-left corner.
    Vector2 PictureSpot(Vector3 p) const {
        // Viewport y grows upwards while a picture's rows run downwards, so a point at v.y = 0.8
        // lands at 0.2 from the top.
        const Vector3 v = camera->WorldToViewportPoint(p);
        return {v.x, 1 - v.y};
    }

    // Set in SetUp and never deleted here; the objects belong to the world, so these must not be
    // used after TearDown resets it.
    Camera* camera = nullptr;
    Light* sun = nullptr;
    MeshRenderer* ground = nullptr;
    MeshRenderer* box = nullptr;
    MeshRenderer* far = nullptr;
    RenderPipelineAsset* pipeline = nullptr;
    ForwardRendererData* features = nullptr;
    PostProcessVolume* volume = nullptr;
};

TEST_F(RenderSceneTest, TheWorldIsDrawnTheRightWayUp) {
    const Picture p = Shoot();
    ASSERT_EQ(p.width, world->screen.width);
    // The box is 2 deep and centred at z = 0, so the face towards the camera, which stands at z =
    // -8, is at z = -1.
    const Vector2 s = PictureSpot({0, 1, -1});  // the box's front face
    const Vector3 boxColour = p.Mean(s.x - 0.02f, s.y - 0.01f, s.x + 0.02f, s.y + 0.01f);
    EXPECT_GT(boxColour.x, 0.4f);
    EXPECT_LT(boxColour.y, 0.25f);
    // Above the far edge of the ground is the background; the bottom of the picture is ground.
    const Vector3 top = p.Mean(0.02f, 0.0f, 0.1f, 0.01f);
    EXPECT_NEAR(top.z, 0.5f, 0.08f);
    const Vector3 bottom = p.Mean(0.05f, 0.95f, 0.2f, 1.0f);
    // Comparing red with blue tests for grey without depending on how brightly the ground is lit.
    EXPECT_NEAR(bottom.x, bottom.z, 0.08f);  // grey
    // The box stands right of centre when moved right: +X is right on screen.
    box->transform().SetPosition({1.5f, 1, 0});
    const Picture moved = Shoot();
    const Vector2 r = PictureSpot({1.5f, 1, -1});
    // The projected spot must lie right of centre and the picture must be red there, so a mirrored
    // image fails even if the camera's own maths is right.
    EXPECT_GT(r.x, 0.6f);
    EXPECT_GT(moved.Mean(r.x - 0.02f, r.y - 0.01f, r.x + 0.02f, r.y + 0.01f).x, 0.4f);
}

TEST_F(RenderSceneTest, ShadowsDarkenTheGroundBehindTheBoxAndSwitchOff) {
    // The sun shines towards +X and +Z here, so the shadow falls behind and right of the box.
    const Vector2 shade = PictureSpot({1.6f, 0, 2.2f});
    sun->shadows = LightShadows::Soft;
    const Picture withShadows = Shoot();
    sun->shadows = LightShadows::None;
    const Picture without = Shoot();
    auto around = [&](const Picture& p) {
        return p.Mean(shade.x - 0.02f, shade.y - 0.01f, shade.x + 0.02f, shade.y + 0.01f);
    };
    EXPECT_LT(around(withShadows).x + 0.08f, around(without).x);
    sun->shadows = LightShadows::Hard;
    EXPECT_LT(around(Shoot()).x + 0.08f, around(without).x);
}

TEST_F(RenderSceneTest, FogPullsDistantThingsTowardsItsColour) {
    // The far box is 2 deep and centred at z = 30, so z = 29 is its front face. That is about 37
    // units from the camera, near the fog's end at 40.
    const Vector2 f = PictureSpot({0, 1.5f, 29});
    const Picture clear = Shoot();
    world->render().settings.fog = true;
    world->render().settings.fogColor = {1, 1, 1, 1};
    world->render().settings.fogStartDistance = 5;
    world->render().settings.fogEndDistance = 40;
    const Picture foggy = Shoot();
    const Vector3 before = clear.Mean(f.x - 0.02f, f.y - 0.005f, f.x + 0.02f, f.y + 0.005f);
    const Vector3 after = foggy.Mean(f.x - 0.02f, f.y - 0.005f, f.x + 0.02f, f.y + 0.005f);
    // Red is the channel to watch: the box has a base red of only 0.1, so white fog raises it
    // clearly.
    EXPECT_GT(after.x, before.x + 0.3f);  // the blue box turns pale
    world->render().settings.fog = false;
    EXPECT_LT(Shoot().Difference(clear), 0.002f);
}

TEST_F(RenderSceneTest, RenderScaleRendersSmallerAndScalesUp) {
    const Picture full = Shoot();
    pipeline->renderScale = 0.25f;
    const Picture quarter = Shoot();
    EXPECT_EQ(quarter.width, full.width);
    // Difference averages over the whole picture, flat areas included, so detail lost along edges
    // gives only a small number.
    EXPECT_GT(quarter.Difference(full), 0.0005f);
    pipeline->renderScale = 1;
    EXPECT_LT(Shoot().Difference(full), 0.0002f);
}

TEST_F(RenderSceneTest, EveryEffectAndFeatureChangesThePicture) {
    // Set before the baseline is taken, so that the glow itself does not count as a change made by
    // an effect.
    box->material()->emission = {1, 0.8f, 0.6f, 1};  // something bright for the bloom
    const Picture plain = Shoot();
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"bloom", [&](bool on) { volume->bloom.active = on; }},
        {"vignette", [&](bool on) { volume->vignette.active = on; }},
        {"colour adjustments",
         [&](bool on) {
             volume->colorAdjustments.active = on;
             volume->colorAdjustments.saturation = -80;
         }},
        {"outline", [&](bool on) { features->features[0].active = on; }},
        {"ambient occlusion", [&](bool on) { features->features[1].active = on; }},
    };
    // Each effect is switched off again before the next, so every picture shows one effect alone
    // against the same baseline.
    for (const Case& c : cases) {
        c.set(true);
        const Picture on = Shoot();
        EXPECT_GT(on.Difference(plain), 0.0015f) << c.name;
        c.set(false);
    }
    // The whole volume off leaves the picture as without effects.
    volume->bloom.active = volume->vignette.active = true;
    // Bloom and vignette are still marked active here; disabling the component must override both
    // flags.
    volume->SetEnabled(false);
    EXPECT_LT(Shoot().Difference(plain), 0.001f);
}

TEST_F(RenderSceneTest, VignetteDarkensTheCorners) {
    const Picture plain = Shoot();
    volume->vignette.active = true;
    volume->vignette.intensity = 0.6f;
    const Picture dark = Shoot();
    // The bottom left corner must lose more than 0.1 of its red while the centre stays within
    // 0.03, so dimming the whole picture evenly would fail.
    EXPECT_LT(dark.Mean(0, 0.9f, 0.05f, 1).x + 0.1f, plain.Mean(0, 0.9f, 0.05f, 1).x);
    const Vector2 c(0.5f, 0.5f);
    EXPECT_NEAR(dark.Mean(c.x - 0.02f, c.y - 0.02f, c.x + 0.02f, c.y + 0.02f).x,
                plain.Mean(c.x - 0.02f, c.y - 0.02f, c.x + 0.02f, c.y + 0.02f).x, 0.03f);
}

TEST_F(RenderSceneTest, ParticlesAreDrawnAsBillboards) {
    const Picture before = Shoot();
    SceneObject* o = world->CreateObject("Burst");
    o->transform.SetPosition({-2, 1.5f, -1});
    // The object stays inactive while it is configured, so the system first runs with its burst
    // and sizes already in place.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->startColor = {1, 1, 0.2f, 1};
    ps->startSize = {0.6f, 0.6f};
    ps->startSpeed = {0.5f, 1};
    ps->startLifetime = {2, 2};
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 40, 1, 0}};
    o->SetActive(true);
    const Picture after = Shoot(3);
    // The burst is the only source, as the rate is 0. Three frames of 1/60 s last 0.05 s against a
    // lifetime of 2 s, so all 40 are still alive.
    EXPECT_EQ(ps->particleCount(), 40);
    EXPECT_GT(world->render().stats().particles, 0);
    const Vector2 s = PictureSpot({-2, 1.5f, -1});
    EXPECT_GT(after.Mean(s.x - 0.03f, s.y - 0.02f, s.x + 0.03f, s.y + 0.02f).y,
              before.Mean(s.x - 0.03f, s.y - 0.02f, s.x + 0.03f, s.y + 0.02f).y + 0.2f);
}

TEST_F(RenderSceneTest, ACloseUpCameraDrawsOverTheMainOne) {
    const Picture main = Shoot();
    SceneObject* close = world->CreateObject("CloseCamera");
    // At the height of the box's centre and 2 units before its front face, so red fills the
    // middle. The black background reads as no red if the box is missed.
    close->transform.SetPosition({0, 1, -3});
    auto* c = close->AddComponent<Camera>();
    c->depth = 1;
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = {0, 0, 0, 1};
    const Picture closeUp = Shoot();
    EXPECT_GT(closeUp.Mean(0.45f, 0.45f, 0.55f, 0.55f).x, 0.4f);  // the red box fills the middle
    close->SetActive(false);
    EXPECT_LT(Shoot().Difference(main), 0.001f);
}

TEST_F(RenderSceneTest, TexturesTintTheBaseColourAndMissingOnesDrawPlain) {
    // A 2 x 1 texture: green on the left, blue on the right.
    const unsigned char texels[8] = {0, 255, 0, 255, 0, 0, 255, 255};
    const std::string file = dir / "two.png";
    // The last argument is the bytes per row: 2 texels of 4 bytes make 8.
    ASSERT_TRUE(stbi_write_png(file.c_str(), 2, 1, 4, texels, 8));
    box->transform().SetLocalScale({3, 3, 0.1f});
    box->transform().SetPosition({0, 1.5f, 0});
    Material* m = box->material();
    m->shader = MaterialShader::Unlit;
    m->color = Colors::white;
    m->texture = file;
    const Picture p = Shoot();
    // The box now spans x from -1.5 to 1.5 with its front at z = -0.05. Sampling at 0.9 either
    // side keeps clear of the middle, where filtering could mix the two texels.
    const Vector2 left = PictureSpot({-0.9f, 1.5f, -0.05f}), right = PictureSpot({0.9f, 1.5f, -0.05f});
    const Vector3 l = p.Mean(left.x - 0.01f, left.y - 0.01f, left.x + 0.01f, left.y + 0.01f);
    const Vector3 r = p.Mean(right.x - 0.01f, right.y - 0.01f, right.x + 0.01f, right.y + 0.01f);
    EXPECT_GT(l.y, 0.6f);
    EXPECT_LT(l.z, 0.3f);
    EXPECT_GT(r.z, 0.6f);
    EXPECT_LT(r.y, 0.3f);

    LogCapture log;
    m->texture = dir / "missing.png";
    const Picture plain = Shoot();
    // Shoot draws two frames by default, so a warning on each frame would count 2.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // once, not every frame
    EXPECT_GT(plain.Mean(left.x - 0.01f, left.y - 0.01f, left.x + 0.01f, left.y + 0.01f).x, 0.9f);  // white
}

TEST_F(RenderSceneTest, InstancingKeepsAHordeToAFewDrawCalls) {
    // Twenty columns by twenty rows: i = 45 gives x = 5 - 10 = -5 and, by integer division, z = 2.
    for (int i = 0; i < 400; ++i) Box("Enemy", {(i % 20) - 10.0f, 0.5f, (i / 20) * 1.0f}, {0.6f, 1, 0.6f}, {0.4f, 0.8f, 0.3f, 1});
    Shoot();
    EXPECT_GT(world->render().stats().instances, 200);
    // More than 200 instances in at most 11 calls means over 18 per call on average, although each
    // box sets its colour through its own renderer's material.
    EXPECT_LT(world->render().stats().drawCalls, 12);
}

TEST_F(RenderWindowTest, TheSampleTemplateShowsLitShadowedPrimitivesAndSparks) {
    ASSERT_TRUE(Place("samples/render_sample"));
    const char* keep = std::getenv("HORDEDRIVE_KEEP_SHOT");  // a path: keep the picture for a look
    // A path given here also takes precedence over HORDEDRIVE_SHOT_DIR; an empty one leaves the
    // choice to Shoot. Thirty frames are half a second of world time, in which the sparks can
    // build up.
    const Picture p = Shoot(30, keep ? keep : "");
    EXPECT_EQ(p.width, world->screen.width);
    EXPECT_EQ(p.height, world->screen.height);
    EXPECT_FALSE(world->render().rendererName().empty());
    EXPECT_GT(world->render().stats().instances, 15);
    EXPECT_GT(world->render().stats().shadowInstances, 10);
    EXPECT_GT(world->render().stats().particles, 20);
    EXPECT_EQ(world->animation().animatorCount(), 1);
}

TEST(RenderGameTest, TheGameWritesAScreenshot) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    TempDir dir;
    const std::string shot = dir / "shot.png";
    // A sanitizer build of the game needs the same suppressions as this test.
    const std::string command = "LSAN_OPTIONS=suppressions=" HORDEDRIVE_ASSETS "/../tests/window/lsan.supp " +
                                std::string(HORDEDRIVE_BINARY) + " --seconds 1 --save-dir " + dir.path() +
                                " --screenshot " + shot + " > " + (dir / "log.txt") + " 2>&1";
    // Checked before the run so that an unbuilt game gives a clear message instead of a shell
    // error.
    ASSERT_TRUE(std::ifstream(HORDEDRIVE_BINARY).good()) << "build the game first: " << HORDEDRIVE_BINARY;
    // The shell sends both output streams to log.txt, which the assertions print if the game fails
    // or leaves no readable picture.
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << dir.Read("log.txt");
    Picture p;
    ASSERT_TRUE(ReadPicture(shot, p)) << dir.Read("log.txt");
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);
}

}  // namespace
