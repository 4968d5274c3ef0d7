/*
 * Builds a column of switches from the rendering parts that exist at the moment and ties a slider
 * to the screen resolution. InitInternal records the start resolution, builds the column and
 * subscribes to level loads, each of which builds it again. BuildButtons removes the old copies,
 * fills the empty references and calls AddButton with two functions per switch, one that reads the
 * state and one that sets it. Except for the sky box, these functions hold references that they
 * test on each call, because a switch may outlast its target.
 */
#include "Korvane/DeveloperUtilities/PerfomanceTester.h"

#include <cmath>

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"
#include "toolkit/Format.h"

namespace Korvane::DeveloperUtilities {

ENGINE_REGISTER_COMPONENT(PerfomanceTester)

namespace {

// The effect's name with every "(Clone)" taken out.
std::string WithoutClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    // Searches from the front again after each cut, so "Bloom(Clone)(Clone)" becomes "Bloom" in
    // two passes.
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, kClone.size());
    return name;
}

}  // namespace

void PerfomanceTester::Describe(engine::Fields& f) {
    BaseDeveloperTool::Describe(f);
    f("buttonsHolder", buttonsHolder)("resolutionText", resolutionText)("resolutionSlider", resolutionSlider)(
        "directionalLight", directionalLight)("postProcessingVolume", postProcessingVolume)(
        "perfomanceTesterButtonTemplate", perfomanceTesterButtonTemplate)("forwardRendererData",
                                                                          forwardRendererData);
}

void PerfomanceTester::InitInternal() {
    if (resolutionSlider)
        resolutionSlider->onValueChanged.Add(this, &PerfomanceTester::OnResolutionValueChanged);
    // The slider scales this stored size, not the current one, so repeated moves do not multiply
    // up.
    initialScreenResolution = {static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height())};
    BuildButtons();
    if (GameC* game = GameC::Instance()) {
        game->OnLevelLoaded.Add(this, &PerfomanceTester::OnLevelLoaded);
        subscribed_ = true;
    }
}

void PerfomanceTester::OnDestroy() {
    if (!subscribed_) return;
    if (GameC* game = GameC::Instance()) game->OnLevelLoaded.Remove(this, &PerfomanceTester::OnLevelLoaded);
}

void PerfomanceTester::OnLevelLoaded(int) {
    BuildButtons();
}

// Must run before the switches are built, since they are made from these fields. What the world
// lacks too stays empty, and BuildButtons then leaves out its switch.
void PerfomanceTester::FindMissingReferences() {
    engine::RenderSystem& render = engine::WorldOf(*this).render();
    if (!directionalLight) directionalLight = render.sun();
    if (!postProcessingVolume) postProcessingVolume = render.postProcessVolume();
    if (!forwardRendererData) forwardRendererData = render.rendererData();
}

PerfomanceTesterButton* PerfomanceTester::AddButton(const std::string& name, std::function<bool()> predicate,
                                                    std::function<void(bool)> execute) {
    // Without a template or a holder no switch can be made; BuildButtons ignores the null result
    // and goes on.
    if (!perfomanceTesterButtonTemplate || !buttonsHolder) return nullptr;
    engine::World& world = engine::WorldOf(*this);
    engine::SceneObject* copy =
        world.Instantiate(perfomanceTesterButtonTemplate->gameObject(), &buttonsHolder->transform);
    auto* button = copy ? copy->GetComponent<PerfomanceTesterButton>() : nullptr;
    if (!button) return nullptr;
    // The template may be inactive, so the copy is switched on explicitly.
    copy->SetActive(true);
    button->Init(name, std::move(predicate), std::move(execute));
    return button;
}

void PerfomanceTester::BuildButtons() {
    if (buttonsHolder) {
        engine::World& world = engine::WorldOf(*this);
        // Goes from the last child to the first, so a child that leaves the list does not shift
        // those still to be visited.
        for (int i = buttonsHolder->transform.childCount() - 1; i >= 0; --i) {
            engine::SceneObject& child = buttonsHolder->transform.GetChild(i)->gameObject();
            // The template may sit under the holder, kept inactive.
            if (perfomanceTesterButtonTemplate && &child == &perfomanceTesterButtonTemplate->gameObject())
                continue;
            // Hidden first, so an old switch does not show beside the new ones even if its
            // destruction takes effect later.
            child.SetActive(false);
            world.Destroy(&child);
        }
    }
    FindMissingReferences();
    engine::RenderSystem& render = engine::WorldOf(*this).render();
    skyboxMaterial = render.settings.skybox;

    if (engine::Light* light = directionalLight.Get()) {
        // The functions capture their own reference, not the field, so they stay with this light
        // when a later rebuild fills the field with another.
        engine::Ref<engine::Light> ref = light;
        AddButton(
            "Shadows", [ref] { return ref && ref->shadows != engine::LightShadows::None; },
            [ref](bool on) {
                if (ref) ref->shadows = on ? engine::LightShadows::Soft : engine::LightShadows::None;
            });
    }
    if (skyboxMaterial) {
        engine::Ref<engine::Material> sky = skyboxMaterial;
        engine::World* world = &engine::WorldOf(*this);
        AddButton(
            "Skybox", [world] { return static_cast<bool>(world->render().settings.skybox); },
            [world, sky](bool on) {
                // Off empties the setting; on puts back the material captured when the column was
                // built, which is why a copy of the reference is kept.
                world->render().settings.skybox = on ? sky : engine::Ref<engine::Material>();
            });
    }
    if (engine::PostProcessVolume* volume = postProcessingVolume.Get()) {
        engine::Ref<engine::PostProcessVolume> ref = volume;
        AddButton(
            "Post Processing", [ref] { return ref && ref->enabled(); },
            [ref](bool on) {
                if (ref) ref->SetEnabled(on);
            });
        for (int i = 0; i < volume->effectCount(); ++i) {
            // The index kept is the one in the full list: with three effects and the second
            // inactive, the switches hold 0 and 2.
            if (!volume->effect(i).active) continue;
            AddButton(
                WithoutClone(volume->effect(i).name), [ref, i] { return ref && ref->effect(i).active; },
                [ref, i](bool on) {
                    if (ref) ref->effect(i).active = on;
                });
        }
    }
    if (engine::ForwardRendererData* data = forwardRendererData.Get(); data && !data->features.empty()) {
        engine::Ref<engine::ForwardRendererData> ref = data;
        AddButton(
            "Render Features",
            [ref] {
                if (!ref) return false;
                // Counts as on while at least one feature is active, so with one of three on, a
                // click switches all three off.
                for (const auto& feature : ref->features) {
                    if (feature.active) return true;
                }
                return false;
            },
            [ref](bool on) {
                if (!ref) return;
                for (auto& feature : ref->features) feature.active = on;
            });
        // Each switch keeps its index and tests it against the list on each call, since the list
        // may be shorter by then.
        for (size_t i = 0; i < data->features.size(); ++i) {
            AddButton(
                data->features[i].name,
                [ref, i] { return ref && i < ref->features.size() && ref->features[i].active; },
                [ref, i](bool on) {
                    if (ref && i < ref->features.size()) ref->features[i].active = on;
                });
        }
    }
}

void PerfomanceTester::OnResolutionValueChanged(float value) {
    // A slider value of 5.8 is cut to 5 and gives 0.5, so a start width of 1920 becomes 960.
    const float scale = std::trunc(value) / 10.0f;
    engine::Screen::SetResolution(static_cast<int>(std::trunc(scale * initialScreenResolution.x)),
                                  static_cast<int>(std::trunc(scale * initialScreenResolution.y)), true);
    // The label is optional; the resolution has been set by now either way.
    if (!resolutionText) return;
    Format::Number(text_, scale);
    text_.insert(0, "Resolution: ");
    resolutionText->SetText(text_);
}

}  // namespace Korvane::DeveloperUtilities
