#pragma once
// The screen contract: a screen owns a `content` object that is active while shown; it is told to Show, Hide or
// HideInstant; it announces OnShow and OnHide; and it initialises once, when the game root announces that
// start-up has finished.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace Korvane::UI {

class BaseUIBehaviour : public engine::Component {
    ENGINE_COMPONENT(BaseUIBehaviour)
public:
    static constexpr const char* kFullName = "Korvane.UI.BaseUIBehaviour";
    bool hideOnInit = false;                    // hide at once during Init
    engine::Ref<engine::SceneObject> content;  // the visible root: active while shown
    engine::Event<> OnShow;                     // a fade-in completed (see OnShowInvoke)
    engine::Event<> OnHide;                     // the content was deactivated

    void Describe(engine::Fields& f) override;

    // Activates the content (raises no OnShow).
    virtual void Show();
    // Hides; the base hides at once.
    virtual void Hide();
    // Deactivates the content, then raises OnHide.
    virtual void HideInstant();
    // Raises OnShow.
    void OnShowInvoke();

protected:
    // Runs when the data is loaded and whenever an editor changes the values (empty in the base).
    virtual void OnValidate() {}
    void Awake() override { OnValidate(); }
    // Subscribes Init to the game root's OnInitCompleted; overrides call this first.
    void Start() override;
    // One-time initialisation: hides at once when hideOnInit is set. Overrides attach their handlers here.
    virtual void Init();
    // Opens or closes the keys' focus scope on the screen's object and on its content (a screen on its way out
    // gives the keys back at once, while it still fades).
    void SetFocusOpen(bool open);
};

}  // namespace Korvane::UI
