/*
 * Holds the two functions of one feature and repaints itself after each click. Init has to come
 * first, since it stores the functions and attaches the click handler.
 */
#include "Korvane/DeveloperUtilities/PerfomanceTesterButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace Korvane::DeveloperUtilities {

ENGINE_REGISTER_COMPONENT(PerfomanceTesterButton)

void PerfomanceTesterButton::Describe(engine::Fields& f) {
    f("text", text)("button", button);
}

void PerfomanceTesterButton::OnValidate() {
    // Fills only empty references, so a second run, from Awake or Init, keeps what is already set.
    if (!text) text = GetComponentInChildren<engine::TextLabel>(true);
    if (!button) button = GetComponent<engine::Button>();
}

void PerfomanceTesterButton::Init(const std::string& buttonText, std::function<bool()> isOn,
                                  std::function<void(bool)> setOn) {
    // A copy made under a closed panel has not been created yet, so it finds its parts here.
    OnValidate();
    if (text) text->SetText(buttonText);
    predicate = std::move(isOn);
    execute = std::move(setOn);
    if (button) button->onClick.Add(this, &PerfomanceTesterButton::OnButtonClicked);
    ChangeColor(predicate && predicate());
}

void PerfomanceTesterButton::OnButtonClicked() {
    // The state is read at the click, so a feature changed elsewhere is still turned round from
    // its present state. Without a predicate it counts as off, and a click asks for on.
    const bool enabled = !(predicate && predicate());
    if (execute) execute(enabled);
    ChangeColor(enabled);
}

void PerfomanceTesterButton::ChangeColor(bool enabled) {
    engine::Image* image = button ? button->GetComponent<engine::Image>() : GetComponent<engine::Image>();
    if (image) image->color = enabled ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
}

}  // namespace Korvane::DeveloperUtilities
