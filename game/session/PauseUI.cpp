#include "session/PauseUI.h"

#include "app/GameC.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "session/EventsC.h"
#include "toolkit/Taptic.h"

ENGINE_REGISTER_COMPONENT(PauseUI)

void PauseUI::Describe(engine::Fields& f) {
    BaseCanvasGroupUI::Describe(f);
    f("pauseButton", pauseButton)("resumeButton", resumeButton)("restartButton", restartButton);
    f("quitButton", quitButton)("pauseOnFocusLoss", pauseOnFocusLoss)("settings", settings);
    f.Operation("Pause", &PauseUI::OnPauseButton).Operation("Resume", &PauseUI::Resume);
    f.Operation("Restart", &PauseUI::Restart).Operation("Quit", &PauseUI::Quit);
}

void PauseUI::Start() {
    BaseCanvasGroupUI::Start();
    game = GameC::Instance();
    if (GameC* g = game.Get()) {
        hub = g->events;
        g->OnLevelEnd.Add(this, &PauseUI::OnLevelEnd);
        g->OnLevelStartLoading.Add(this, &PauseUI::OnLevelStartLoading);
    }
    if (EventsC* events = hub.Get()) events->OnStartSession.Add(this, &PauseUI::OnStartSession);
    // No run is under way yet; OnStartSession shows the button.
    ShowPauseButton(false);
}

void PauseUI::OnDestroy() {
    // The references stored in Start are used again, so each handler is removed from the object it
    // was added to.
    if (GameC* g = game.Get()) {
        g->OnLevelEnd.Remove(this, &PauseUI::OnLevelEnd);
        g->OnLevelStartLoading.Remove(this, &PauseUI::OnLevelStartLoading);
    }
    if (EventsC* events = hub.Get()) events->OnStartSession.Remove(this, &PauseUI::OnStartSession);
}

void PauseUI::Init() {
    BaseCanvasGroupUI::Init();
    if (engine::Button* b = pauseButton.Get()) b->onClick.Add(this, &PauseUI::OnPauseButton);
    if (engine::Button* b = resumeButton.Get()) b->onClick.Add(this, &PauseUI::Resume);
    if (engine::Button* b = restartButton.Get()) b->onClick.Add(this, &PauseUI::Restart);
    if (engine::Button* b = quitButton.Get()) b->onClick.Add(this, &PauseUI::Quit);
}

void PauseUI::Update() {
    const bool toggle = engine::Input::GetKeyDown(engine::Key::Escape) ||
                        engine::Input::GetKeyDown(engine::Key::GamepadStart);
    if (toggle && settings && settings->IsOpened()) {
        settings->Close();  // back out of the settings, not into a pause over them
    } else if (toggle) {
        if (paused) {
            Resume();
        } else {
            Pause();
        }
        return;
    }
    FollowSettings();
    if (pauseOnFocusLoss && !paused && engine::Input::FocusLost()) Pause();
}

void PauseUI::FollowSettings() {
    const bool open = settings && settings->IsOpened();
    if (open && !settingsHold_ && !paused && running && engine::Time::timeScale() > 0) {
        settingsHold_ = true;
        timeScaleBefore = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        engine::Haptics::StopCurrent();
        ShowPauseButton(false);
    } else if (!open && settingsHold_) {
        settingsHold_ = false;
        engine::Time::SetTimeScale(timeScaleBefore);
        ShowPauseButton(running);
    }
}

bool PauseUI::Pause() {
    // The time scale test also keeps timeScaleBefore above zero, so a resume cannot leave the game
    // frozen.
    if (paused || !running || engine::Time::timeScale() <= 0) return false;
    paused = true;
    // Must be read before the clock is stopped: a game running at 0.5 gets 0.5 back, not 0.
    timeScaleBefore = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    engine::Haptics::StopCurrent();
    ShowPauseButton(false);
    Show();
    return true;
}

void PauseUI::Resume() {
    if (!paused) return;
    Close();
    engine::Time::SetTimeScale(timeScaleBefore);
    ShowPauseButton(running);
    Taptic::Selection();
}

void PauseUI::Restart() {
    if (!paused) return;
    Close();
    // The cover runs on unscaled time, so the run stays stopped beneath it (nothing hits the car while the screen
    // goes dark); the new level's start screen gives the time back.
    Taptic::Selection();
    if (GameC* g = game.Get()) g->RestartLevel();
}

void PauseUI::Quit() {
    if (!paused) return;
    Close();
    engine::Time::SetTimeScale(timeScaleBefore);
    engine::Application::Quit();
}

void PauseUI::Close() {
    paused = false;
    Hide();
}

void PauseUI::OnPauseButton() { Pause(); }

void PauseUI::OnStartSession() {
    running = true;
    ShowPauseButton(true);
}

void PauseUI::OnLevelEnd(bool win) {
    (void)win;
    RunOver();
}

void PauseUI::OnLevelStartLoading(int level) {
    (void)level;
    RunOver();
}

void PauseUI::RunOver() {
    running = false;
    settingsHold_ = false;  // whoever ended the run owns the time scale now
    if (paused) {
        paused = false;
        HideInstant();
        // Whoever ended the run owns the time scale now (the session-end screen pauses it itself).
    }
    ShowPauseButton(false);
}

void PauseUI::ShowPauseButton(bool shown) {
    if (engine::Button* b = pauseButton.Get()) b->gameObject().SetActive(shown);
}
