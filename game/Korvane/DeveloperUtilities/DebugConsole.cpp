/*
 * Shows recent log lines in a panel and runs typed commands, whose answers go to the same log.
 * Update compares the log's written count with the one seen at the last rebuild and calls Refresh
 * when they differ, so command output appears without Execute touching the text. Input arrives
 * through the run button or the end of an edit, and both paths empty the field before Execute
 * runs.
 */
#include "Korvane/DeveloperUtilities/DebugConsole.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"

namespace Korvane::DeveloperUtilities {

ENGINE_REGISTER_COMPONENT(DebugConsole)

namespace {

// Returns a narrower view of the same characters without copying, so the caller's text must
// outlive it. Text of blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

void DebugConsole::Describe(engine::Fields& f) {
    f("panel", panel)("logText", logText)("commandInput", commandInput)("runButton", runButton)(
        "closeButton", closeButton)("visibleLines", visibleLines);
    // ShowDebugPanel is overloaded, so its address is ambiguous; the cast picks the version
    // without parameters.
    f.Operation("ShowDebugPanel", static_cast<void (DebugConsole::*)()>(&DebugConsole::ShowDebugPanel));
    f.Operation("HideDebugPanel", &DebugConsole::HideDebugPanel);
}

void DebugConsole::Start() {
    if (runButton) runButton->onClick.Add(this, &DebugConsole::OnRun);
    if (closeButton) closeButton->onClick.Add(this, &DebugConsole::HideDebugPanel);
    if (commandInput) commandInput->onEndEdit.Add(this, &DebugConsole::OnEndEdit);
}

void DebugConsole::ShowDebugPanel(bool askEntryCode) {
    (void)askEntryCode;
    if (panel) panel->SetActive(true);
    // Rebuilds at once, because Update leaves the text alone while the panel is hidden.
    Refresh();
}

void DebugConsole::HideDebugPanel() {
    if (panel) panel->SetActive(false);
}

bool DebugConsole::IsShown() const {
    // Asks for the state in the hierarchy, so a panel under an inactive parent counts as hidden.
    return panel && panel->activeInHierarchy();
}

void DebugConsole::Update() {
    // The text is rebuilt only when a line was written since, and only while someone looks.
    if (IsShown() && engine::Log::WrittenCount() != shownCount_) Refresh();
}

void DebugConsole::Refresh() {
    // Taken before the lines are read, so a line written during the rebuild triggers another one.
    // It is stored even without a text object, which keeps Update from calling again each frame.
    shownCount_ = engine::Log::WrittenCount();
    if (!logText) return;
    text_.clear();
    const int count = std::min(visibleLines, engine::Log::RecentCount());
    // Counts down so that Recent(0) ends up at the bottom: with visibleLines 3 and 10 lines kept,
    // it takes 2, 1, 0. A visibleLines of 0 or less leaves the text empty.
    for (int i = count - 1; i >= 0; --i) {
        const engine::LogLine& line = engine::Log::Recent(i);
        // A '<' in a line shows as a look-alike so that the line cannot open or close the console's colour
        // tags.
        switch (line.level) {
            case engine::LogLevel::Info:
                text_ += "<color=#D8DCE6>";
                break;
            case engine::LogLevel::Warning:
                text_ += "<color=#FFD34D>";
                break;
            case engine::LogLevel::Error:
                text_ += "<color=#FF6B5E>";
                break;
        }
        for (char c : line.text) {
            if (c == '<') {
                text_ += "\u2039";
            } else {
                text_ += c;
            }
        }
        text_ += "</color>";
        if (i > 0) text_ += '\n';
    }
    logText->SetText(text_);
}

void DebugConsole::OnRun() {
    // If the end of the edit has already run the line, the field is empty here, so the click does
    // not run it twice.
    if (!commandInput || commandInput->text().empty()) return;
    const std::string line = commandInput->text();
    commandInput->SetText("");
    Execute(line);
}

void DebugConsole::OnEndEdit(const std::string& text) {
    if (text.empty()) return;
    // Copied first, since the parameter may refer to the field's own string, which SetText
    // changes.
    const std::string line = text;
    if (commandInput) commandInput->SetText("");
    Execute(line);
}

void DebugConsole::Execute(std::string_view input) {
    const std::string_view line = Trim(input);
    if (line.empty()) return;
    engine::Log::Info("> " + std::string(line));
    // Without a space, find gives npos and substr takes the whole line as the command. "timescale
    // 0.5" splits into "timescale" and, after trimming, "0.5".
    const size_t space = line.find(' ');
    const std::string_view command = line.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
    if (command == "help") {
        engine::Log::Info("Commands: help, clear, timescale <value>, scenes, version");
    } else if (command == "clear") {
        engine::Log::ClearRecent();
        // Update watches only the written count, so clearing redraws the text itself.
        Refresh();
    } else if (command == "timescale") {
        float value = 0;
        const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
        // from_chars stops at the first character it cannot use, so the end test refuses "0.5x".
        // It also accepts "inf" and "nan", and since nan < 0 is false, the isfinite test is needed
        // as well.
        if (argument.empty() || ec != std::errc() || end != argument.data() + argument.size() ||
            !std::isfinite(value) || value < 0) {
            engine::Log::Warning("timescale: give a number of 0 or more, for example: timescale 0.5");
            return;
        }
        engine::Time::SetTimeScale(value);
        engine::Log::Info("Time scale " + std::string(argument));
    } else if (command == "scenes") {
        engine::World* world = engine::World::CurrentOrNull();
        // With no current world there are no scenes to list, and the command ends silently.
        if (!world) return;
        for (int i = 0; i < world->scenes.sceneCount(); ++i) {
            const engine::Scene* scene = world->scenes.GetSceneAt(i);
            engine::Log::Info(std::to_string(i) + ": " + scene->name + " (build index " +
                              std::to_string(scene->buildIndex) + ")");
        }
    } else if (command == "version") {
        engine::Log::Info(std::string("Version ") + engine::ApplicationVersion());
    } else {
        engine::Log::Warning("Unknown command '" + std::string(command) + "'; type help");
    }
}

}  // namespace Korvane::DeveloperUtilities
