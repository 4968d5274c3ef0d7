// Drawing a horde: a thousand (or ten thousand) animated enemies (six primitives each, one material instance each)
// with soft shadows, into the renderer's offscreen world target and onto a hidden window, a whole frame each;
// and the processor's half of drawing ten thousand, without a GPU.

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
#include "engine/render/VisibilityListener.h"
#include "engine/render/InstanceBatches.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

// Hears its object's visibility, as an enemy does for the nuke: a world that does not draw then tests its renderer.
class SeenListener : public Component, public VisibilityListener {};

void AddEnemy(World& world, Vector3 position, int index, bool listened = false) {
    SceneObject* root = world.CreateObject("Enemy");
    root->transform.SetPosition(position);
    SceneObject* body = root->CreateChild("Body");
    body->SetActive(false);
    body->transform.SetLocalPosition({0, 0.9f, 0});
    SceneObject* head = body->CreateChild("Head");
    head->transform.SetLocalPosition({0, 0.55f, 0});
    const char* limbs[] = {"ArmL", "ArmR", "LegL", "LegR"};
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
        r->parts.push_back({Ref<SceneObject>(parts[i]), PrimitiveMesh::Box, {0, -0.2f, 0}, {0, 0, 0},
                            {0.15f, 0.45f, 0.15f}, {0.8f, 0.8f, 0.8f, 1}});
    }
    r->material()->color = {0.35f + 0.1f * static_cast<float>(index % 3), 0.7f, 0.3f, 1};
    auto* a = body->AddComponent<Animator>();
    a->defaultState = "Run";
    a->bones = {{Ref<SceneObject>(body), BoneRole::Body},     {Ref<SceneObject>(head), BoneRole::Head},
                {Ref<SceneObject>(parts[0]), BoneRole::LeftArm}, {Ref<SceneObject>(parts[1]), BoneRole::RightArm},
                {Ref<SceneObject>(parts[2]), BoneRole::LeftLeg}, {Ref<SceneObject>(parts[3]), BoneRole::RightLeg}};
    if (listened) body->AddComponent<SeenListener>();
    body->SetActive(true);
}

void RenderHorde(benchmark::State& state, int count) {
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
        // Rows of 25 in front of the camera; of ten thousand, the far rows are out of view and culled.
        for (int i = 0; i < count; ++i) {
            AddEnemy(world, {static_cast<float>(i % 25) * 0.9f - 11, 0, static_cast<float>(i / 25) * 0.9f - 8}, i);
        }
        for (int i = 0; i < 3; ++i) world.Step();  // warm: targets, buffers, batches
        for (auto _ : state) {
            world.Step();
            world.render().WaitForGpu();
        }
        const RenderStats& s = world.render().stats();
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["instances"] = s.instances;
        state.counters["shadowInstances"] = s.shadowInstances;
        state.SetLabel(world.render().rendererName());
    }
}
void BM_RenderHorde1k(benchmark::State& state) { RenderHorde(state, 1000); }
void BM_RenderHorde10k(benchmark::State& state) { RenderHorde(state, 10000); }
BENCHMARK(BM_RenderHorde1k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderHorde10k)->Unit(benchmark::kMillisecond);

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

// The processor's half of drawing 10,000 enemies in view (60,000 mesh instances, and as many into the shadow map):
// what the renderer does each frame before the driver takes the instance buffer, that is the instances gathered
// from the rigs' parts into batches by mesh and material and laid out for the upload (each batch then goes to
// the driver in one copy, and one draw call per batch). Headless: the GPU path is not in it.
void BM_DrawInstances10k(benchmark::State& state) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    world.scenes.CreateScene("bench");
    SceneObject* cam = world.CreateObject("Camera");
    cam->transform.SetPosition({0, 260, -30});  // high above, so that the whole horde is in view at any aspect
    cam->transform.SetEulerAngles({80, 0, 0});
    cam->AddComponent<Camera>();
    constexpr int kCount = 10000;
    for (int i = 0; i < kCount; ++i) {
        AddEnemy(world, {static_cast<float>(i % 100) * 0.9f - 45, 0, static_cast<float>(i / 100) * 0.9f - 45}, i, true);
    }
    world.Step();
    world.animation().Advance();
    world.render().UpdateVisibility();
    const std::vector<Renderer*>& renderers = world.render().renderers();
    // A light's box over the whole horde, as the shadow pass's around the camera's view.
    const Frustum light = Frustum::FromMatrix(glm::ortho(-80.0f, 80.0f, -80.0f, 80.0f, -200.0f, 200.0f) *
                                              glm::lookAt(Vector3(30, 60, -30), Vector3(0), kUp));
    detail::InstanceBatches batches;
    const auto noTexture = [](void*, const std::string&) -> unsigned { return 0; };
    const Material& fallback = world.render().materials().defaultMaterial();
    size_t instances = 0, shadowInstances = 0;
    for (auto _ : state) {
        batches.GatherShadows(renderers, light);
        shadowInstances = detail::InstanceBatches::LayOut(batches.shadows);
        batches.GatherCamera(renderers, 0, fallback, noTexture, nullptr);
        instances = detail::InstanceBatches::LayOut(batches.camera);
        benchmark::DoNotOptimize(batches.camera.data());
    }
    state.counters["visible"] = world.render().stats().visibleRenderers;
    state.counters["instances"] = static_cast<double>(instances);
    state.counters["shadowInstances"] = static_cast<double>(shadowInstances);
    state.counters["batches"] = static_cast<double>(batches.camera.size());
    if (instances < static_cast<size_t>(kCount) * 6) state.SkipWithError("the camera does not see the whole horde");
}
BENCHMARK(BM_DrawInstances10k)->Unit(benchmark::kMillisecond);

}  // namespace
