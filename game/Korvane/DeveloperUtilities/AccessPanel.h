#pragma once
// The access gate of the developer tools: a code field (masked as it is typed), a login button and a close
// button. The exact code (the whole text, case-sensitive) hides the gate and raises OnAccessGranted; a wrong
// one does nothing and leaves the text. The close button hides the gate and raises OnExit.
//
// The code is a setting read when the gate is created (see AccessCode.h); it is not a scene field, so neither
// the scene files nor --dump-scene carry it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"

namespace Korvane::DeveloperUtilities {

class AccessPanel : public engine::Component {
    ENGINE_COMPONENT(AccessPanel)
public:
    std::string PASSWORD = "5827";                      // the access code
    engine::Ref<engine::SceneObject> content;           // the gate's visible root
    engine::Ref<engine::Button> loginButton;            // submits the typed code
    engine::Ref<engine::Button> closeButton;            // leaves the gate
    engine::Ref<engine::TextInput> passwordInputField;  // where the code is typed
    engine::Event<> OnAccessGranted;
    engine::Event<> OnExit;

    void Describe(engine::Fields& f) override;

    void Show();
    void Hide();
    void OnLoginButtonClicked();
    void OnCloseButtonClicked();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Korvane::DeveloperUtilities
