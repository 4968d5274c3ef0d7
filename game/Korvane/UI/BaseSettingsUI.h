#pragma once
// The two settings switches, sound and vibration, behind a settings button. Each switch shows its state with an on
// or off sprite, is stored in the save record and applied at once: sound to the master volume, vibration to the
// haptics switch. The stored switches are applied on the first frame (settings screens do not wait for start-up),
// so a saved "off" holds from the start. Presentations derive from this class and decide how the settings open.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Korvane::UI {

class BaseSettingsUI : public engine::Component {
public:
    bool showSoundButton = false;                 // the sound switch is offered
    bool showVibrationButton = false;             // the vibration switch is offered
    engine::Ref<engine::Button> settingsButton;   // opens and closes the settings
    engine::Ref<engine::Button> soundButton;      // the sound switch
    engine::Ref<engine::Button> vibrationButton;  // the vibration switch
    engine::Ref<engine::Image> sound;             // shows the sound state
    engine::Ref<engine::Image> vibration;         // shows the vibration state
    engine::Ref<engine::Image> background;        // the background of the open settings
    engine::Sprite soundOn, soundOff;             // the two looks of `sound`
    engine::Sprite vibrationOn, vibrationOff;     // the two looks of `vibration`
    bool setUpdate = false;                       // the open and close animations run on unscaled time (they play
                                                  // while a game that pauses for the settings stands still)

    void Describe(engine::Fields& f) override;

    // The settings are open (starts false).
    bool IsOpened() const { return isOpened_; }
    // Closes the settings when they are open (what the close button does, without its tick).
    void Close() {
        if (isOpened_) TogglePanel();
    }

protected:
    // Opens or closes the settings.
    virtual void TogglePanel() = 0;
    // Runs when the data is loaded and whenever an editor changes the values (empty in the base).
    virtual void OnValidate() {}
    // Attaches the button handlers and applies the stored switches.
    virtual void Init();
    virtual void OnSettingsButonClicked();
    virtual void OnSoundButtonClicked();
    virtual void OnVibrationButtonClicked();
    // Stores, shows and applies the vibration switch (the haptics switch).
    virtual void SetVibration(bool enable);
    // Stores, shows and applies the sound switch (master volume 1 or 0).
    virtual void SetSound(bool enable);

    void Awake() override { OnValidate(); }
    void Start() override { Init(); }
    void SetIsOpened(bool opened) { isOpened_ = opened; }

private:
    bool isOpened_ = false;
};

}  // namespace Korvane::UI
