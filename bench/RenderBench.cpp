// Drawing a horde: a thousand animated enemies (six primitives each, one material instance each) with soft
// shadows, into the renderer's offscreen world target and onto a hidden window.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

// Builds one figure from a root, a body, a head and four limbs, with a skinned renderer and an
// animator on the body that refer to the same six objects. Two benchmarks place 1,000 such figures
// under the same camera. The first gives the world a window, adds a light and a ground, and times
// whole steps until the GPU has finished. The second sets no window and times only the animation
// and visibility calls. Both build the scene and step it before timing starts.
void AddEnemy(World& world, Vector3 position, int index) {
    SceneObject* root = world.CreateObject("Enemy");
    root->transform.SetPosition(position);
    SceneObject* body = root->CreateChild("Body");
    // The body stays inactive until its parts, material, default state and bones are filled in,
    // and is switched on as the last step.
    body->SetActive(false);
    body->transform.SetLocalPosition({0, 0.9f, 0});
    SceneObject* head = body->CreateChild("Head");
    head->transform.SetLocalPosition({0, 0.55f, 0});
    const char* limbs[] = {"ArmL", "ArmR", "LegL", "LegR"};
    // Same order as the names above; the bones below rely on it, with parts[0] as the left arm and
    // parts[3] as the right leg.
    const Vector3 at[] = {{-0.35f, 0.2f, 0}, {0.35f, 0.2f, 0}, {-0.15f, -0.45f, 0}, {0.15f, -0.45f, 0}};
    SceneObject* parts[4];
    for (int i = 0; i < 4; ++i) {
        parts[i] = body->CreateChild(limbs[i]);
        parts[i]->transform.SetLocalPosition(at[i]);
    }
    auto* r = body->AddComponent<SkinnedMeshRenderer>();
    r->parts = {{Ref<SceneObject>(body), PrimitiveMesh::Capsule, {0, 0, 0}, {0, 0, 0}, {0.5f, 0.4f, 0.4f}, {1, 1, 1, 1}},
                {Ref<SceneObject>(head), PrimitiveMesh::Sphere, {0, 0, 0}, {0, 0, 0}, {0.45f, 0.45f, 0.45f}, {1, 1, 1, 1}}};
    for (int i = 0; i < 4; ++i) {
        // The offset of -0.2 lowers the box from its limb object's origin, so a turning limb
        // swings from its upper end.
        r->parts.push_back({Ref<SceneObject>(parts[i]), PrimitiveMesh::Box, {0, -0.2f, 0}, {0, 0, 0},
                            {0.15f, 0.45f, 0.15f}, {0.8f, 0.8f, 0.8f, 1}});
    }
    // The index picks one of three reds, 0.35, 0.45 or 0.55; index 4 gives 4 % 3 = 1, so 0.45.
    r->material()->color = {0.35f + 0.1f * static_cast<float>(index % 3), 0.7f, 0.3f, 1};
    auto* a = body->AddComponent<Animator>();
    a->defaultState = "Run";
    a->bones = {{Ref<SceneObject>(body), BoneRole::Body},     {Ref<SceneObject>(head), BoneRole::Head},
                {Ref<SceneObject>(parts[0]), BoneRole::LeftArm}, {Ref<SceneObject>(parts[1]), BoneRole::RightArm},
                {Ref<SceneObject>(parts[2]), BoneRole::LeftLeg}, {Ref<SceneObject>(parts[3]), BoneRole::RightLeg}};
    body->SetActive(true);
}

void BM_RenderHorde1k(benchmark::State& state) {
    // Without an X display SDL's offscreen driver (EGL) gives the same Mesa context.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.hidden = true;
    std::string error;
    std::unique_ptr<Platform> window = CreateWindowPlatform(options, error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    {
        // The world gets only a raw pointer to the window, so this inner block ends the world
        // while the window still exists.
        World world({.assetsDir = HORDEDRIVE_ASSETS});
        world.SetPlatform(window.get());
        world.scenes.CreateScene("bench");
        window->PumpEvents(world);
        SceneObject* cam = world.CreateObject("Camera");
        cam->transform.SetPosition({0, 26, -16});
        cam->transform.SetEulerAngles({55, 0, 0});
        cam->AddComponent<Camera>();
        SceneObject* sun = world.CreateObject("Sun");
        sun->transform.SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>()->shadows = LightShadows::Soft;
        SceneObject* ground = world.CreateObject("Ground");
        ground->transform.SetLocalScale({10, 1, 10});
        ground->AddComponent<MeshRenderer>()->mesh = PrimitiveMesh::Plane;
        for (int i = 0; i < 1000; ++i) {
            // 25 columns by 40 rows, 0.9 apart: enemy 0 stands at x -11, z -8, and enemy 999
            // (column 24, row 39) at x 10.6, z 27.1.
            AddEnemy(world, {static_cast<float>(i % 25) * 0.9f - 11, 0, static_cast<float>(i / 25) * 0.9f - 8}, i);
        }
        for (int i = 0; i < 3; ++i) world.Step();  // warm: targets, buffers, batches
        for (auto _ : state) {
            world.Step();
            // Waiting inside the loop charges each frame's GPU work to its own iteration;
            // otherwise the time could cover little more than submitting it.
            world.render().WaitForGpu();
        }
        const RenderStats& s = world.render().stats();
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["instances"] = s.instances;
        state.counters["shadowInstances"] = s.shadowInstances;
        state.SetLabel(world.render().rendererName());
    }
}
BENCHMARK(BM_RenderHorde1k)->Unit(benchmark::kMillisecond);

// The same horde without a window: what animator states and visibility cost in a headless run.
void BM_AnimateAndCullHorde1kHeadless(benchmark::State& state) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    world.scenes.CreateScene("bench");
    SceneObject* cam = world.CreateObject("Camera");
    cam->transform.SetPosition({0, 26, -16});
    cam->transform.SetEulerAngles({55, 0, 0});
    cam->AddComponent<Camera>();
    for (int i = 0; i < 1000; ++i) {
        // Same grid and camera placement as the windowed benchmark, so both deal with the same
        // crowd.
        AddEnemy(world, {static_cast<float>(i % 25) * 0.9f - 11, 0, static_cast<float>(i / 25) * 0.9f - 8}, i);
    }
    world.Step();
    for (auto _ : state) {
        // Called directly instead of through Step, which keeps the rest of the frame out of the
        // time. Animation goes first so that visibility follows the poses of the same iteration.
        world.animation().Advance();
        world.render().UpdateVisibility();
    }
    state.counters["visible"] = world.render().stats().visibleRenderers;
}
BENCHMARK(BM_AnimateAndCullHorde1kHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
