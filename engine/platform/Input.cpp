#include "engine/platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"

namespace engine {

namespace {

// Letters, digits and function keys map by offset, so their Key values must stay contiguous and in
// order: SDLK_c is two past SDLK_a and gives Key::A + 2. Unmapped keys give Key::None, which the
// caller drops.
Key FromSdlKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

Key FromSdlButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::GamepadSouth;
        case SDL_CONTROLLER_BUTTON_B: return Key::GamepadEast;
        case SDL_CONTROLLER_BUTTON_X: return Key::GamepadWest;
        case SDL_CONTROLLER_BUTTON_Y: return Key::GamepadNorth;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::GamepadDPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::GamepadDPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::GamepadDPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::GamepadDPadRight;
        case SDL_CONTROLLER_BUTTON_START: return Key::GamepadStart;
        case SDL_CONTROLLER_BUTTON_BACK: return Key::GamepadBack;
        default: return Key::None;
    }
}

// The range is lopsided: -32768 / 32767 is slightly below -1, hence the clamp.
float AxisValue(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

const char* KeyName(Key key) {
    static const char* const kNames[] = {
        "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
        "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6",
        "Alpha7", "Alpha8", "Alpha9", "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Home", "End",
        "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "LeftShift", "RightShift", "LeftControl",
        "RightControl", "LeftAlt", "RightAlt", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11",
        "F12", "GamepadSouth", "GamepadEast", "GamepadWest", "GamepadNorth", "GamepadDPadUp", "GamepadDPadDown",
        "GamepadDPadLeft", "GamepadDPadRight", "GamepadStart", "GamepadBack"};
    // Catches a key added without a name, but not a wrong order: the names must follow the order
    // of the enum.
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count));
    const auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(Key::Count) ? kNames[i] : "None";
}

Input::Input(WorldBase& world) : world_(world) {
    touches_.reserve(10);
    fingers_.reserve(10);
    frameEvents_.reserve(32);
    queue_.reserve(32);
    applied_.reserve(32);
}

// The pad is closed before its subsystem is shut down, since its handle belongs to that subsystem.
Input::~Input() {
    audio_.Close();
    if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    if (sdlSubsystems_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Haptics stamps a pattern's start with this clock and BeginFrame passes the same clock to Tick,
// so pulse offsets are measured consistently.
double Input::realTime() const { return world_.time.realtimeSinceStartup; }

void Input::BeginFrame() {
    ++frame_;
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    focusLost_ = false;
    text_.clear();
    frameEvents_.clear();
    // Fingers that lifted last frame are gone; the rest stand still until an event moves them.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0);
    }
    // Apply what is due in arrival order; keep the rest (compacted in place, so no allocation once warm). A key
    // pressed again after it went down and up this frame waits for the next frame, and so does everything after
    // it for that key: two quick presses between two frames are two presses, one a frame, never one.
    std::fill(std::begin(keyHeldBack_), std::end(keyHeldBack_), false);
    applied_.clear();
    if (feed_) {
        // A replay plays: its events were recorded as applied (held-back presses included), so they apply as
        // they come; the window's and the drivers' events are dropped.
        queue_.clear();
        feed_->FeedFrame(frame_, applied_);
        for (const InputEvent& e : applied_) Apply(e);
    } else {
        size_t keep = 0;
        for (size_t i = 0; i < queue_.size(); ++i) {
            if (queue_[i].dueFrame <= frame_ && !HoldBack(queue_[i])) {
                Apply(queue_[i]);
                if (tap_) applied_.push_back(queue_[i]);
            } else {
                if (keep != i) queue_[keep] = std::move(queue_[i]);
                ++keep;
            }
        }
        queue_.resize(keep, Queued{});
    }
    if (tap_) tap_->OnInputFrame(frame_, applied_);
    haptics_.Tick(realTime());
}

void Input::Push(Queued q) { queue_.push_back(std::move(q)); }

bool Input::HoldBack(const Queued& q) {
    if (q.type != Queued::Type::Key) return false;
    const size_t i = Index(q.key);
    if (!keyHeldBack_[i] && q.down && down_[i] && !held_[i]) keyHeldBack_[i] = true;
    return keyHeldBack_[i];
}

// With frame 10 running, a delay of 0 takes effect in frame 11 and a delay of 2 in frame 13. The
// key must be a real one, because it later indexes the state arrays.
void Input::QueueKey(Key k, bool down, int frameDelay) {
    assert(k != Key::None && k < Key::Count);
    Queued q;
    q.type = Queued::Type::Key;
    q.dueFrame = frame_ + 1 + frameDelay;
    q.key = k;
    q.down = down;
    Push(std::move(q));
}

// The id decides the route: kMousePointerId acts as the left mouse button, and other ids act as
// fingers.
void Input::QueuePointer(PointerEvent::Kind kind, int pointerId, Vector2 position, int frameDelay) {
    Queued q;
    q.type = Queued::Type::Pointer;
    q.dueFrame = frame_ + 1 + frameDelay;
    q.pointer = {kind, pointerId, position};
    Push(std::move(q));
}

void Input::QueueText(std::string_view utf8, int frameDelay) {
    Queued q;
    q.type = Queued::Type::Text;
    q.dueFrame = frame_ + 1 + frameDelay;
    q.text.assign(utf8);
    Push(std::move(q));
}

void Input::QueueFocus(bool focused, int frameDelay) {
    Queued q;
    q.type = Queued::Type::Focus;
    q.dueFrame = frame_ + 1 + frameDelay;
    // Focus entries reuse the down field: true means focus gained.
    q.down = focused;
    Push(std::move(q));
}

void Input::QueueGamepadStick(Vector2 stick, int frameDelay) {
    Queued q;
    q.type = Queued::Type::Stick;
    q.dueFrame = frame_ + 1 + frameDelay;
    q.vec = stick;
    Push(std::move(q));
}

// Applies one due entry. A press and a release in the same frame leave both the down and the up
// flag set with the key no longer held, so a quick tap is still seen.
void Input::Apply(const Queued& q) {
    switch (q.type) {
        case Queued::Type::Key: {
            const size_t i = Index(q.key);
            if (q.down) {
                if (!held_[i]) down_[i] = true;  // key repeat is not a new press
                held_[i] = true;
            } else if (held_[i]) {
                held_[i] = false;
                up_[i] = true;
            }
            break;
        }
        case Queued::Type::Pointer: ApplyPointer(q.pointer); break;
        case Queued::Type::Text: text_ += q.text; break;
        case Queued::Type::Focus:
            // Only the change from focused to unfocused raises the flag, so repeated losses count
            // once. Regaining focus within the same frame does not clear it.
            if (focused_ && !q.down) focusLost_ = true;
            focused_ = q.down;
            break;
        case Queued::Type::Stick:
            virtualPad_ = true;
            // Each axis is clamped by itself, so a diagonal of (1, 1) keeps its length of about
            // 1.41.
            stick_ = glm::clamp(q.vec, Vector2(-1), Vector2(1));
            break;
        case Queued::Type::MouseMove:
            mousePosition_ = q.vec;
            // Hovering only updates the position; a pointer move event arises only while the left
            // button is held.
            if (mouseHeld_[0]) ApplyPointer({PointerEvent::Kind::Move, kMousePointerId, q.vec});
            break;
        case Queued::Type::MouseButton:
            // The position is taken first, so even a button that Valid rejects moves the mouse.
            mousePosition_ = q.vec;
            if (!Valid(q.button)) break;
            // The left button goes through ApplyPointer and so also yields pointer events; the
            // other buttons set only their flags.
            if (q.button == 0) {
                ApplyPointer({q.down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, kMousePointerId, q.vec});
            } else if (q.down) {
                mouseHeld_[q.button] = mouseDown_[q.button] = true;
            } else {
                mouseHeld_[q.button] = false;
                mouseUp_[q.button] = true;
            }
            break;
        case Queued::Type::Wheel: break;
    }
}

// Updates mouse or touch state and then records the event for this frame. The early returns drop
// events that do not fit the state, so a recorded Up or Move belongs to a pointer that was down.
void Input::ApplyPointer(const PointerEvent& e) {
    if (e.pointerId == kMousePointerId) {
        mousePosition_ = e.position;
        if (e.kind == PointerEvent::Kind::Down) {
            if (mouseHeld_[0]) return;  // already down: a second down would confuse press tracking
            mouseHeld_[0] = mouseDown_[0] = true;
        } else if (e.kind == PointerEvent::Kind::Up) {
            if (!mouseHeld_[0]) return;
            mouseHeld_[0] = false;
            mouseUp_[0] = true;
        } else if (!mouseHeld_[0]) {
            return;
        }
    } else {
        // Ended touches are skipped because finger ids are reused: if one finger lifts and another
        // lands in the same frame, the list can hold id 0 twice, once Ended and once Began.
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return t.fingerId == e.pointerId && t.phase != TouchPhase::Ended;
        });
        if (e.kind == PointerEvent::Kind::Down) {
            if (it != touches_.end()) return;
            const bool anotherDown = std::any_of(touches_.begin(), touches_.end(),
                                                 [](const Touch& t) { return t.phase != TouchPhase::Ended; });
            if (!multiTouch_ && anotherDown) return;  // single touch: later fingers are ignored entirely
            touches_.push_back({e.pointerId, e.position, Vector2(0), TouchPhase::Began});
        } else {
            if (it == touches_.end()) return;  // an ignored or unknown finger
            // Deltas add up over the frame: moves from x 10 to 14 to 15 leave a delta of 5.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            if (e.kind == PointerEvent::Kind::Up) {
                it->phase = TouchPhase::Ended;
            } else if (it->phase != TouchPhase::Began) {
                it->phase = TouchPhase::Moved;
            }
        }
    }
    // Consecutive moves of one pointer within a frame collapse into the last one.
    if (e.kind == PointerEvent::Kind::Move && !frameEvents_.empty()) {
        PointerEvent& last = frameEvents_.back();
        // Only the latest event is compared, so a move after another pointer's event, or after a
        // Down, gets its own entry and the order is kept.
        if (last.kind == PointerEvent::Kind::Move && last.pointerId == e.pointerId) {
            last.position = e.position;
            return;
        }
    }
    frameEvents_.push_back(e);
}

// For the mouse the position is written even when the button is up; for a finger it is left
// untouched unless the finger is down.
bool Input::PointerHeld(int id, Vector2* position) const {
    if (id == kMousePointerId) {
        if (position) *position = mousePosition_;
        return mouseHeld_[0];
    }
    for (const Touch& t : touches_) {
        if (t.fingerId == id && t.phase != TouchPhase::Ended) {
            if (position) *position = t.position;
            return true;
        }
    }
    return false;
}

// Maps SDL's arbitrary finger ids to small slot numbers. The lowest free slot is reused: with
// fingers 0 and 1 down, lifting 0 gives the next finger id 0 again. Without create, an unknown
// finger gives a negative id.
int Input::FingerId(long long sdlFinger, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i].used && fingers_[i].sdlFinger == sdlFinger) return static_cast<int>(i);
    }
    if (!create) return -2;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i].used) {
            fingers_[i] = {sdlFinger, true};
            return static_cast<int>(i);
        }
    }
    // The list grows only when no slot is free, so its size is the largest number of fingers
    // tracked at once.
    fingers_.push_back({sdlFinger, true});
    return static_cast<int>(fingers_.size() - 1);
}

void Input::HandleSdlEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    if (!sdlSubsystems_) {
        // The first event proves a window exists: gamepads and audio are worth opening now.
        sdlSubsystems_ = true;
        // The flag is already set, so a failure is logged once and not retried. Input then carries
        // on without gamepads.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning(std::string("Input: gamepads unavailable: ") + SDL_GetError());
        }
        audio_.Open(world_.options().assetsDir + "/sounds");
    }
    HandleSdl(sdlEvent);
}

void Input::HandleSdl(const void* sdlEvent) {
    const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
    const float screenW = static_cast<float>(world_.screen.width);
    const float screenH = static_cast<float>(world_.screen.height);
    // Window coordinates (points, y down) to screen pixels (y up).
    auto toScreen = [&](Uint32 windowId, int x, int y) {
        int w = 0, h = 0;
        if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
        // Without a usable window size, coordinates are taken as screen pixels one to one.
        if (w <= 0 || h <= 0) {
            w = world_.screen.width;
            h = world_.screen.height;
        }
        // The half aims at the middle of a window point. In an 800x600 window on a 1600x1200
        // screen, point (0, 0) becomes (1, 1199), near the top left with y up.
        return Vector2((static_cast<float>(x) + 0.5f) * screenW / static_cast<float>(w),
                       screenH - (static_cast<float>(y) + 0.5f) * screenH / static_cast<float>(h));
    };
    Queued q;
    // Due at the next BeginFrame, so events that arrive during a frame never change the state the
    // game is reading.
    q.dueFrame = frame_ + 1;
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key k = FromSdlKey(ev.key.keysym.sym);
            if (k == Key::None) return;
            q.type = Queued::Type::Key;
            q.key = k;
            q.down = ev.type == SDL_KEYDOWN;
            break;
        }
        case SDL_TEXTINPUT:
            q.type = Queued::Type::Text;
            q.text = ev.text.text;
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers arrive as touch events too
            q.type = Queued::Type::MouseMove;
            q.vec = toScreen(ev.motion.windowID, ev.motion.x, ev.motion.y);
            // Coalesce with a queued motion that nothing else follows.
            if (!queue_.empty() && queue_.back().type == Queued::Type::MouseMove &&
                queue_.back().dueFrame == q.dueFrame) {
                // Replacing the position keeps a fast mouse from filling the queue. A click in
                // between prevents the merge, so the click keeps its place in the order.
                queue_.back().vec = q.vec;
                return;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return;
            q.type = Queued::Type::MouseButton;
            q.down = ev.type == SDL_MOUSEBUTTONDOWN;
            // Left is 0 and right is 1; the middle button and any side buttons all share 2.
            q.button = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            q.vec = toScreen(ev.button.windowID, ev.button.x, ev.button.y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool isDown = ev.type == SDL_FINGERDOWN;
            const int id = FingerId(static_cast<long long>(ev.tfinger.fingerId), isDown);
            // A motion or lift of a finger whose landing was not seen has no slot and is dropped.
            if (id < 0) return;
            // Freed on queueing, not on applying, so a new finger can take the id at once. The
            // lift is queued ahead of that landing with the same due frame, so ApplyPointer ends
            // the old touch first.
            if (ev.type == SDL_FINGERUP) fingers_[static_cast<size_t>(id)].used = false;
            q.type = Queued::Type::Pointer;
            q.pointer.kind = isDown ? PointerEvent::Kind::Down
                                    : ev.type == SDL_FINGERUP ? PointerEvent::Kind::Up : PointerEvent::Kind::Move;
            q.pointer.pointerId = id;
            // SDL gives finger positions as fractions of the window with y down: y 0.25 on a
            // screen 1200 high becomes 900.
            q.pointer.position = Vector2(ev.tfinger.x * screenW, (1.0f - ev.tfinger.y) * screenH);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // The first pad to open is kept, and later ones are ignored while it is connected.
            if (!gamepad_) {
                // In an added event, which is a device index; in a removed event it is an instance
                // id, hence the different lookup there.
                gamepad_ = SDL_GameControllerOpen(ev.cdevice.which);
                if (gamepad_) {
                    Log::Info(std::string("Input: gamepad connected: ") +
                              SDL_GameControllerName(static_cast<SDL_GameController*>(gamepad_)));
                }
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (gamepad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                static_cast<SDL_GameController*>(gamepad_))) == ev.cdevice.which) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
                gamepad_ = nullptr;
                // A centred stick is queued because a pad pulled out mid-push sends no final axis
                // event, and its last deflection would persist.
                q.type = Queued::Type::Stick;
                q.vec = Vector2(0);
                Push(std::move(q));
                virtualPad_ = false;
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Only the pad that is driving the game counts.
            if (!gamepad_ || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                 static_cast<SDL_GameController*>(gamepad_))) != ev.cbutton.which) {
                return;
            }
            const Key k = FromSdlButton(ev.cbutton.button);
            if (k == Key::None) return;
            q.type = Queued::Type::Key;
            q.key = k;
            q.down = ev.type == SDL_CONTROLLERBUTTONDOWN;
            break;
        }
        case SDL_WINDOWEVENT:
            if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST && ev.window.event != SDL_WINDOWEVENT_FOCUS_GAINED) return;
            q.type = Queued::Type::Focus;
            q.down = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const Uint8 axis = ev.caxis.axis;
            if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
            // An axis event carries one axis, so the other must be filled in. If x 0.5 is queued
            // and a y event follows before it is applied, stick_ still holds the old x, and the
            // search below finds 0.5.
            Vector2 v = stick_;
            // A stick move queued this frame already holds the latest other axis.
            for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
                if (it->type == Queued::Type::Stick) {
                    v = it->vec;
                    break;
                }
            }
            // SDL's stick y grows downward, so it is negated to make up positive, as with screen
            // positions.
            if (axis == SDL_CONTROLLER_AXIS_LEFTX) v.x = AxisValue(ev.caxis.value);
            else v.y = -AxisValue(ev.caxis.value);
            q.type = Queued::Type::Stick;
            q.vec = v;
            break;
        }
        default: return;
    }
    Push(std::move(q));
}

// Returns false without a pad that can rumble, so callers may ask regardless. Haptics relies on
// zero strengths to still the motors.
bool Input::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    auto* pad = static_cast<SDL_GameController*>(gamepad_);
    if (!pad || !SDL_GameControllerHasRumble(pad)) return false;
    // Clamping comes before the conversion, because a value outside the Uint16 range would not
    // convert meaningfully; 0.5 gives 32767.
    const auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    return SDL_GameControllerRumble(pad, strength(lowFrequency), strength(highFrequency),
                                    static_cast<Uint32>(std::max(0, milliseconds))) == 0;
}

// ---- static facade ----

Input& Input::Current() { return WorldBase::Current().GetSystem<Input>(); }
// Each facade call looks up the current world's Input anew, so a result belongs to whichever world
// is current at that moment.
bool Input::GetKey(Key k) { return Current().key(k); }
bool Input::GetKeyDown(Key k) { return Current().keyDown(k); }
bool Input::GetKeyUp(Key k) { return Current().keyUp(k); }
Vector2 Input::MousePosition() { return Current().mousePosition(); }
bool Input::GetMouseButton(int button) { return Current().mouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Current().mouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Current().mouseButtonUp(button); }
int Input::TouchCount() { return Current().touchCount(); }
// Returns a copy, which stays valid after the next BeginFrame edits the touch list. The index must
// be below TouchCount of the same frame, since lifted fingers leave the list and shift the others.
Touch Input::GetTouch(int index) {
    Input& in = Current();
    assert(index >= 0 && index < in.touchCount());
    return in.touch(index);
}
bool Input::FocusLost() { return Current().focusLost(); }
bool Input::MultiTouchEnabled() { return Current().multiTouchEnabled(); }
void Input::SetMultiTouch(bool enabled) { Current().SetMultiTouchEnabled(enabled); }

}  // namespace engine
