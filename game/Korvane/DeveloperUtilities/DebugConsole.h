#pragma once
// The in-game debug console: a log viewer with the engine log's last lines (newest at the bottom, warnings in
// yellow, errors in red) and a command line. Commands:
//   help                the list of commands
//   clear               empties the viewer
//   timescale <value>   sets the time scale (0 pauses, 1 is normal)
//   scenes              the loaded scenes with their build indices
//   version             the application's version
// The console has no entry code of its own: whoever reaches it (the developer tools) may use it.

#include <string>
#include <string_view>

#include "app/MonoSingleton.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::DeveloperUtilities {

class DebugConsole : public MonoSingleton<DebugConsole> {
    ENGINE_COMPONENT(DebugConsole)
public:
    static constexpr const char* kFullName = "Korvane.DeveloperUtilities.DebugConsole";
    engine::Ref<engine::SceneObject> panel;       // the console's visible root
    engine::Ref<engine::TextLabel> logText;       // the recent lines
    engine::Ref<engine::TextInput> commandInput;  // where commands are typed
    engine::Ref<engine::Button> runButton;        // runs the typed command
    engine::Ref<engine::Button> closeButton;      // hides the console
    int visibleLines = 18;                        // lines shown, newest last

    void Describe(engine::Fields& f) override;

    // Shows the console's panel. There is no entry code to skip, so `askEntryCode` changes nothing.
    void ShowDebugPanel(bool askEntryCode);
    void ShowDebugPanel() { ShowDebugPanel(false); }
    void HideDebugPanel();
    bool IsShown() const;
    // Runs one command line; the line and its answer go to the log (and so to the viewer).
    void Execute(std::string_view line);

protected:
    void Start() override;
    void Update() override;

private:
    void OnRun();
    void OnEndEdit(const std::string& text);
    void Refresh();
    uint64_t shownCount_ = ~uint64_t{0};
    std::string text_;
};

}  // namespace Korvane::DeveloperUtilities
