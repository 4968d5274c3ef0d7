#pragma once
// Base of the developer tools behind the access gate. A tool is a canvas of its own (disabled until the gate
// grants access), a toggle button and a panel (`content`) that the toggle opens and closes. Show and Hide
// only switch the canvas, so a tool's panel keeps its open state while the tools are locked.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Korvane::DeveloperUtilities {

class BaseDeveloperTool : public engine::Component {
public:
    engine::Ref<engine::SceneObject> content;   // the tool's panel
    engine::Ref<engine::Canvas> canvas;         // the tool's whole layer; disabled until access is granted
    engine::Ref<engine::Button> toggleConsole;  // opens and closes `content`
    bool isOpened = false;                      // the panel is open

    void Describe(engine::Fields& f) override;

    // Enables the tool's canvas.
    virtual void Show();
    // Disables the tool's canvas.
    virtual void Hide();

protected:
    // Sets the tool up on its first frame, after the toggle is attached.
    virtual void InitInternal() = 0;
    // Opens or closes the panel.
    virtual void TogglePanel();

    void Start() override;

private:
    void OnToggle() { TogglePanel(); }
};

}  // namespace Korvane::DeveloperUtilities
