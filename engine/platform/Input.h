#pragma once
// Keyboard, pointer, touch and gamepad state of one world for the current frame, plus the device feedback that
// goes with input (haptics, audio volume).
//
// Events arrive from the window (HandleSdlEvent) or from code (the Queue* operations used by the input driver and
// tests) and are applied in order at the start of the next frame (BeginFrame), so that "went down this frame"
// means the same thing in windowed and headless runs. Every press is delivered: a key pressed twice between two
// frames goes down in this frame and again in the next. Positions are screen pixels with the origin at the bottom
// left, y up. The mouse is the pointer with id kMousePointerId; touch fingers get ids 0, 1, ... in the order they
// went down.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/AudioOutput.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/Key.h"

namespace engine {

class WorldBase;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

// A finger on the screen this frame (ended fingers are reported for the frame in which they lifted).
struct Touch {
    int fingerId = 0;
    Vector2 position{0};
    Vector2 deltaPosition{0};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Hears every frame's input once it is applied (a replay's recorder).
class InputTap {
public:
    virtual ~InputTap() = default;
    // Frame `frame` has begun; `applied` holds its events in the order they were applied.
    virtual void OnInputFrame(int frame, const std::vector<InputEvent>& applied) = 0;
};

// Supplies every frame's input instead of the window and the queue (a replay's player). Events queued meanwhile
// are dropped, so nothing from outside reaches the game.
class InputFeed {
public:
    virtual ~InputFeed() = default;
    // Appends frame `frame`'s events to `out`, in order.
    virtual void FeedFrame(int frame, std::vector<InputEvent>& out) = 0;
};

class Input {
public:
    explicit Input(WorldBase& world);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Starts a frame: what went down or up last frame is forgotten, queued events that are due are applied.
    void BeginFrame();
    // One SDL_Event from the window's pump (passed untyped so SDL stays out of this header).
    void HandleSdlEvent(const void* sdlEvent);

    // ---- keyboard ----
    bool key(Key k) const { return held_[Index(k)]; }
    bool keyDown(Key k) const { return down_[Index(k)]; }
    bool keyUp(Key k) const { return up_[Index(k)]; }
    // The key's press this frame has been handled (by the interface's focus navigation): keyDown reads false
    // for the rest of the frame, so no later reader acts on the same press.
    void ConsumeKeyDown(Key k) { down_[Index(k)] = false; }
    // UTF-8 text typed this frame (for text inputs).
    const std::string& inputString() const { return text_; }

    // ---- pointers ----
    Vector2 mousePosition() const { return mousePosition_; }
    // Button 0 is the left button (the only one the interface uses), 1 right, 2 middle.
    bool mouseButton(int button) const { return Valid(button) && mouseHeld_[button]; }
    bool mouseButtonDown(int button) const { return Valid(button) && mouseDown_[button]; }
    bool mouseButtonUp(int button) const { return Valid(button) && mouseUp_[button]; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[static_cast<size_t>(index)]; }
    // Off: only the first finger counts; later fingers are ignored until every finger has lifted. Default on.
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    // Pointer transitions of this frame in order (mouse and fingers); the interface's event system reads them.
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
    // Whether pointer `id` is down now, and where it is.
    bool PointerHeld(int id, Vector2* position = nullptr) const;

    // ---- window focus ----
    // Whether the window has the input focus (headless worlds: until told otherwise, yes).
    bool focused() const { return focused_; }
    // The window lost the focus this frame (another window came up, the game went to the background).
    bool focusLost() const { return focusLost_; }

    // ---- gamepad ----
    bool gamepadConnected() const { return gamepad_ != nullptr || virtualPad_; }
    // Left stick, each axis in [-1, 1], y up; raw (no dead zone).
    Vector2 gamepadLeftStick() const { return stick_; }

    // ---- injection (input driver, tests): applied at the next BeginFrame, or `frameDelay` frames after it ----
    void QueueKey(Key k, bool down, int frameDelay = 0);
    void QueuePointer(PointerEvent::Kind kind, int pointerId, Vector2 position, int frameDelay = 0);
    void QueueText(std::string_view utf8, int frameDelay = 0);
    // Sets the left stick as if a gamepad were connected (a zero vector keeps the virtual pad connected).
    void QueueGamepadStick(Vector2 stick, int frameDelay = 0);
    // The window gains (true) or loses (false) the input focus.
    void QueueFocus(bool focused, int frameDelay = 0);
    // Drops queued events that are not yet applied.
    void ClearQueue() { queue_.clear(); }

    // ---- replays: neither is owned; nullptr removes ----
    void SetTap(InputTap* tap) { tap_ = tap; }
    void SetFeed(InputFeed* feed) { feed_ = feed; }
    InputFeed* feed() const { return feed_; }

    // ---- feedback ----
    Haptics& haptics() { return haptics_; }
    AudioOutput& audio() { return audio_; }
    // Starts a rumble on the connected gamepad (motor strengths in [0, 1]); false when there is none with rumble.
    bool Rumble(float lowFrequency, float highFrequency, int milliseconds);
    // Frames begun so far (the clock of queued events and the haptics log).
    int frame() const { return frame_; }
    // The world's real time in seconds (the haptics patterns' clock).
    double realTime() const;

    // ---- static facade on the current world ----
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    static Vector2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool MultiTouchEnabled();
    static bool FocusLost();
    static void SetMultiTouch(bool enabled);
    static Input& Current();

private:
    using Queued = InputEvent;
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    static bool Valid(int button) { return button >= 0 && button < 3; }
    void Apply(const Queued& q);
    void ApplyPointer(const PointerEvent& e);
    void Push(Queued q);
    // True when `q` must wait for the next frame: a second press of its key in this frame, or a later event of a
    // key held back so.
    bool HoldBack(const Queued& q);
    void HandleSdl(const void* event);
    int FingerId(long long sdlFinger, bool create);

    WorldBase& world_;
    int frame_ = 0;
    bool held_[static_cast<size_t>(Key::Count)] = {};
    bool down_[static_cast<size_t>(Key::Count)] = {};
    bool up_[static_cast<size_t>(Key::Count)] = {};
    bool keyHeldBack_[static_cast<size_t>(Key::Count)] = {};  // this frame's presses of the key are used up
    std::string text_;
    Vector2 mousePosition_{0};
    bool mouseHeld_[3] = {};
    bool mouseDown_[3] = {};
    bool mouseUp_[3] = {};
    bool multiTouch_ = true;
    bool focused_ = true;
    bool focusLost_ = false;
    std::vector<Touch> touches_;
    struct FingerSlot {
        long long sdlFinger = 0;  // the SDL finger id, or the injected pointer id
        bool used = false;
    };
    std::vector<FingerSlot> fingers_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<Queued> queue_;
    std::vector<Queued> due_;
    std::vector<InputEvent> applied_;  // this frame's events, for the tap (and the feed's events)
    InputTap* tap_ = nullptr;
    InputFeed* feed_ = nullptr;
    void* gamepad_ = nullptr;  // SDL_GameController*
    bool virtualPad_ = false;
    bool sdlSubsystems_ = false;
    Vector2 stick_{0};
    Haptics haptics_{*this};
    AudioOutput audio_;
};

}  // namespace engine
