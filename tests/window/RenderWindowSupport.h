#pragma once
// Window tests of the renderer: a real window (Xvfb or SDL's offscreen driver) and a world that draws into it.
// Each test skips when no window or GL context can be had.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneLoader.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"
#include "support/TempDir.h"

// RGBA pixels of a screenshot, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    glm::vec3 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
    }
    // Mean colour of a rectangle given in fractions of the picture (top-left origin).
    glm::vec3 Mean(float x0, float y0, float x1, float y1) const {
        glm::vec3 sum(0);
        int n = 0;
        auto px = [](float f, int size) { return std::clamp(static_cast<int>(f * static_cast<float>(size)), 0, size); };
        for (int y = px(y0, height); y < px(y1, height); ++y) {
            for (int x = px(x0, width); x < px(x1, width); ++x) {
                sum += At(x, y);
                ++n;
            }
        }
        return n ? sum / static_cast<float>(n) : sum;
    }
    // Mean absolute difference per channel against another picture of the same size.
    float Difference(const Picture& o) const {
        if (o.rgba.size() != rgba.size() || rgba.empty()) return 1;
        double sum = 0;
        for (size_t i = 0; i < rgba.size(); ++i) sum += std::abs(int(rgba[i]) - int(o.rgba[i]));
        return static_cast<float>(sum / static_cast<double>(rgba.size()) / 255.0);
    }
};

inline bool ReadPicture(const std::string& path, Picture& out) {
    int channels = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 4);
    if (!data) return false;
    out.rgba.assign(data, data + static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    stbi_image_free(data);
    return true;
}

class RenderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without an X display SDL's offscreen driver (EGL) still gives a context.
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = engine::CreateWindowPlatform(windowOptions, error);
        if (!window) GTEST_SKIP() << "no window: " << error;
        world = std::make_unique<engine::World>(engine::WorldOptions{.assetsDir = HORDEDRIVE_ASSETS, .headless = false});
        world->SetPlatform(window.get());
        scene = world->scenes.CreateScene("test");
        window->PumpEvents(*world);
    }
    void TearDown() override {
        world.reset();  // GL objects go before the context
        window.reset();
    }

    // Replaces the bare test world with the game's own: its scenes, its first scene loaded, a save folder of its own.
    // Call through ASSERT_NO_FATAL_FAILURE.
    void OpenGameWorld() {
        world.reset();
        world = std::make_unique<engine::World>(
            engine::WorldOptions{.assetsDir = HORDEDRIVE_ASSETS, .saveDir = dir.path(), .headless = false});
        world->SetPlatform(window.get());
        std::string error;
        ASSERT_TRUE(world->scenes.LoadBuildList(HORDEDRIVE_ASSETS, error)) << error;
        ASSERT_NE(world->scenes.LoadScene(0, error), nullptr) << error;
    }

    // Places a copy of template `name` in the scene.
    engine::SceneObject* Place(const std::string& name) {
        engine::LoadError error;
        engine::SceneObject* t = world->templates.Get(name, error);
        EXPECT_NE(t, nullptr) << error.ToString();
        return t ? world->Instantiate(*t) : nullptr;
    }
    // Runs `frames` frames and returns the last one as a picture.
    Picture Shoot(int frames = 2, const std::string& keepAs = "") {
        for (int i = 0; i < frames; ++i) Step();
        // HORDEDRIVE_SHOT_DIR keeps every picture, named after the test, for a look by eye.
        std::string path = keepAs.empty() ? dir / "shot.png" : keepAs;
        if (const char* keep = std::getenv("HORDEDRIVE_SHOT_DIR"); keep && keepAs.empty()) {
            path = std::string(keep) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                   std::to_string(shots_++) + ".png";
        }
        EXPECT_TRUE(world->render().RequestScreenshot(path));  // written at once: a frame has been shown
        Picture p;
        EXPECT_TRUE(ReadPicture(path, p)) << path;
        return p;
    }
    void Step() {
        window->PumpEvents(*world);
        world->Step(1.0f / 60.0f);
    }

    // A derived fixture may change these in its constructor (a smaller window draws faster under a software GL).
    engine::WindowOptions windowOptions{.title = "hordedrive render test"};
    TempDir dir;
    int shots_ = 0;
    std::unique_ptr<engine::Platform> window;
    std::unique_ptr<engine::World> world;
    engine::Scene* scene = nullptr;
};
