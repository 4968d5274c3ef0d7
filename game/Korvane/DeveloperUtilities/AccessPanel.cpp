/*
 * Compares the typed text with a code fetched in Awake and tells listeners the outcome through two
 * events. Start connects the buttons to the click handlers. Showing and hiding switch only the
 * content object, and every scene reference may be empty, in which case its step is skipped.
 */
#include "Korvane/DeveloperUtilities/AccessPanel.h"

#include <filesystem>

#include "Korvane/DeveloperUtilities/AccessCode.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"

namespace Korvane::DeveloperUtilities {

ENGINE_REGISTER_COMPONENT(AccessPanel)

void AccessPanel::Describe(engine::Fields& f) {
    f("content", content)("loginButton", loginButton)("closeButton", closeButton)("passwordInputField",
                                                                                  passwordInputField);
    f.Operation("Show", &AccessPanel::Show);
    f.Operation("Hide", &AccessPanel::Hide);
}

void AccessPanel::Awake() {
    // The save folder is the one of the preferences file; a store kept in memory has none.
    const std::string& prefsFile = engine::Prefs::Store().file();
    // The folder is the file's parent, so "/a/b/prefs.json" gives "/a/b"; an empty result makes
    // Configured skip the settings file.
    const std::string saveDir =
        prefsFile.empty() ? std::string() : std::filesystem::path(prefsFile).parent_path().string();
    PASSWORD = AccessCode::Configured(saveDir);
}

void AccessPanel::Start() {
    if (loginButton) loginButton->onClick.Add(this, &AccessPanel::OnLoginButtonClicked);
    if (closeButton) closeButton->onClick.Add(this, &AccessPanel::OnCloseButtonClicked);
}

void AccessPanel::OnLoginButtonClicked() {
    // A missing input field is treated like a wrong code, so access is not granted without one.
    if (!passwordInputField || passwordInputField->text() != PASSWORD) return;
    // The gate is hidden before the event is raised, so listeners already find it closed.
    if (content) content->SetActive(false);
    OnAccessGranted.Raise();
}

void AccessPanel::OnCloseButtonClicked() {
    if (content) content->SetActive(false);
    OnExit.Raise();
}

void AccessPanel::Show() {
    if (content) content->SetActive(true);
}

void AccessPanel::Hide() {
    if (content) content->SetActive(false);
}

}  // namespace Korvane::DeveloperUtilities
