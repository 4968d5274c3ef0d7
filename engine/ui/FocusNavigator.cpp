#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool Focusable(const Selectable& s) { return s.isActiveAndEnabled() && s.IsInteractable(); }

void Collect(SceneObject& object, FocusScope& scope, std::vector<Selectable*>& out, bool root) {
    if (!object.activeInHierarchy()) return;
    // A scope inside this one keeps its controls to itself.
    if (!root && FocusScope::On(object)) return;
    for (const auto& c : object.components()) {
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && Focusable(*s)) out.push_back(s);
    }
    for (const auto& child : object.children()) Collect(*child, scope, out, false);
}

bool Contains(const std::vector<Selectable*>& list, const Selectable* s) {
    for (const Selectable* x : list) {
        if (x == s) return true;
    }
    return false;
}

Rect Bounds(const Selectable& s) {
    const RectTransform* rt = FocusOutline::For(s);
    return rt ? rt->screenRect() : Rect{};
}

bool Pressed(Input& in, std::initializer_list<Key> keys) {
    bool any = false;
    for (Key k : keys) {
        if (in.keyDown(k)) {
            any = true;
            in.ConsumeKeyDown(k);
        }
    }
    return any;
}

}  // namespace

void FocusNavigator::Candidates(FocusScope& scope, std::vector<Selectable*>& out) {
    out.clear();
    Collect(scope.gameObject(), scope, out, true);
    for (const auto& ref : scope.alsoFocus) {
        Selectable* s = ref.Get();
        if (s && s->gameObject().activeInHierarchy() && Focusable(*s) && !Contains(out, s)) out.push_back(s);
    }
}

FocusScope* FocusNavigator::scope() const { return scope_.Get(); }
Selectable* FocusNavigator::focused() const { return focused_.Get(); }

void FocusNavigator::SetFocused(Selectable* control) { focused_ = control; }

FocusNavigator::Dir FocusNavigator::ReadDirection(Input& in) {
    Dir dir = Dir::None;
    if (Pressed(in, {Key::LeftArrow, Key::A, Key::GamepadDPadLeft})) dir = Dir::Left;
    if (Pressed(in, {Key::RightArrow, Key::D, Key::GamepadDPadRight})) dir = Dir::Right;
    if (Pressed(in, {Key::UpArrow, Key::W, Key::GamepadDPadUp})) dir = Dir::Up;
    if (Pressed(in, {Key::DownArrow, Key::S, Key::GamepadDPadDown})) dir = Dir::Down;
    const Vector2 stick = in.gamepadLeftStick();
    const float tilt = std::max(std::fabs(stick.x), std::fabs(stick.y));
    if (stickCentred_ && tilt >= kStickPush) {
        stickCentred_ = false;
        if (dir == Dir::None) {
            if (std::fabs(stick.x) >= std::fabs(stick.y)) {
                dir = stick.x > 0 ? Dir::Right : Dir::Left;
            } else {
                dir = stick.y > 0 ? Dir::Up : Dir::Down;
            }
        }
    } else if (tilt < kStickRelease) {
        stickCentred_ = true;
    }
    return dir;
}

bool FocusNavigator::Update(Input& in, const std::vector<ShownScope>& shown) {
    const ShownScope* top = nullptr;
    for (const ShownScope& s : shown) {
        if (s.scope->open && s.scope->isActiveAndEnabled() && s.alpha > 0.01f && s.interactable) top = &s;
    }
    FocusScope* scope = top ? top->scope : nullptr;
    if (scope != scope_.Get()) {
        HideFrame();
        scope_ = scope;
        focused_ = nullptr;
        // A stick already tilted when a screen opens (still steering) must come back before it moves the focus.
        const Vector2 stick = in.gamepadLeftStick();
        stickCentred_ = std::max(std::fabs(stick.x), std::fabs(stick.y)) < kStickRelease;
    }
    if (!scope) return false;
    scopeAlpha_ = top->alpha;
    scopeScale_ = top->scale;

    Candidates(*scope, candidates_);
    if (!focused_ || !Contains(candidates_, focused_.Get())) {
        Selectable* first = scope->firstSelected.Get();
        focused_ = first && Contains(candidates_, first) ? first : (candidates_.empty() ? nullptr : candidates_[0]);
    }

    if (TextInput* typing = ui_.focusedInput()) {
        // Typing owns the keys; Escape (or the pad's east button) ends it.
        (void)typing;
        const bool ended = Pressed(in, {Key::Escape, Key::GamepadEast});
        if (ended) ui_.SetFocus(nullptr);
        PlaceFrame();
        return ended;
    }

    const Dir dir = ReadDirection(in);
    if (dir != Dir::None) Move(dir);
    const bool submit = Pressed(in, {Key::Return, Key::Space, Key::GamepadSouth});
    const bool back = Pressed(in, {Key::Escape, Key::GamepadEast});
    PlaceFrame();
    if (submit) {
        if (auto* button = dynamic_cast<Button*>(focused_.Get())) return button->Press();
        if (auto* input = dynamic_cast<TextInput*>(focused_.Get())) {
            input->Focus();
            return true;
        }
    } else if (back) {
        if (Button* b = scope->backButton.Get()) return b->Press();
    }
    return false;
}

void FocusNavigator::Move(Dir dir) {
    Selectable* from = focused_.Get();
    if (!from) return;
    if (auto* slider = dynamic_cast<Slider*>(from); slider && (dir == Dir::Left || dir == Dir::Right)) {
        const bool reversed = slider->direction == SliderDirection::RightToLeft;
        const bool horizontal = slider->direction == SliderDirection::LeftToRight || reversed;
        if (horizontal) {
            const float step = (dir == Dir::Right) != reversed ? sliderStep : -sliderStep;
            slider->SetNormalizedValue(std::clamp(slider->normalizedValue() + step, 0.0f, 1.0f));
            return;
        }
    }
    const Vector2 d = dir == Dir::Left ? Vector2(-1, 0) : dir == Dir::Right ? Vector2(1, 0)
                    : dir == Dir::Up   ? Vector2(0, 1)  : Vector2(0, -1);
    const Rect fromRect = Bounds(*from);
    const Vector2 c = fromRect.center();
    const bool horizontalMove = d.y == 0;
    Selectable* best = nullptr;
    float bestScore = 0;
    bool bestOverlaps = false;
    for (Selectable* s : candidates_) {
        if (s == from) continue;
        const Rect r = Bounds(*s);
        const Vector2 v = r.center() - c;
        const float along = v.x * d.x + v.y * d.y;
        if (along <= 1) continue;  // not in that direction
        // A control whose extent overlaps this one's across the move (the next card of a row, the slider under
        // a switch) is straight ahead and comes first, nearest first; the others only when none is, scored by
        // the distance ahead plus half the distance to the side.
        const bool overlaps = horizontalMove ? r.y < fromRect.y + fromRect.height && fromRect.y < r.y + r.height
                                             : r.x < fromRect.x + fromRect.width && fromRect.x < r.x + r.width;
        const float across = overlaps ? 0 : std::fabs(v.x * d.y - v.y * d.x);
        const float score = along + 0.5f * across;
        if (!best || (overlaps && !bestOverlaps) || (overlaps == bestOverlaps && score < bestScore)) {
            best = s;
            bestScore = score;
            bestOverlaps = overlaps;
        }
    }
    if (best) focused_ = best;
}

void FocusNavigator::HideFrame() {
    if (RectTransform* frame = frameShown_.Get()) frame->gameObject().SetActive(false);
    frameShown_ = nullptr;
}

void FocusNavigator::PlaceFrame() {
    FocusScope* scope = scope_.Get();
    RectTransform* frame = scope ? scope->focusFrame.Get() : nullptr;
    RectTransform* target = focused_ ? FocusOutline::For(*focused_) : nullptr;
    if (!frame || !target) {
        HideFrame();
        return;
    }
    if (!frame->gameObject().activeSelf()) frame->gameObject().SetActive(true);
    frameShown_ = frame;
    frame->SetSizeDelta(target->size() + scope->focusPadding);
    frame->transform().SetPosition(target->transform().position());
}

void FocusNavigator::Populate(UiMesh& mesh) const {
    const FocusScope* scope = scope_.Get();
    const Selectable* control = focused_.Get();
    if (!scope || !control || scope->focusFrame) return;
    const RectTransform* rt = FocusOutline::For(*control);
    if (!rt || !control->gameObject().activeInHierarchy()) return;
    const Rect r = rt->screenRect();
    const float pad = scope->focusPadding.x * 0.5f * scopeScale_;
    const float padY = scope->focusPadding.y * 0.5f * scopeScale_;
    const float w = std::max(1.0f, scope->frameWidth * scopeScale_);
    const float x0 = r.x - pad, y0 = r.y - padY, x1 = r.x + r.width + pad, y1 = r.y + r.height + padY;
    Color c = scope->frameColor;
    c.w *= scopeAlpha_;
    const uint32_t light = PackColor(c);
    const uint32_t dark = PackColor(Color(0, 0, 0, 0.6f * c.w));
    mesh.SetTexture(UiTexture{});
    auto box = [&mesh](float ax, float ay, float bx, float by, uint32_t colour) {
        mesh.AddQuad({{ax, ay}, {0, 0}, colour}, {{ax, by}, {0, 0}, colour}, {{bx, by}, {0, 0}, colour},
                     {{bx, ay}, {0, 0}, colour});
    };
    // A dark rim outside the bright band keeps the outline visible on light and dark screens alike.
    for (int pass = 0; pass < 2; ++pass) {
        const float o = pass == 0 ? w * 0.35f : 0;
        const uint32_t colour = pass == 0 ? dark : light;
        const float ax = x0 - o, ay = y0 - o, bx = x1 + o, by = y1 + o, t = w + o;
        box(ax, ay, bx, ay + t, colour);
        box(ax, by - t, bx, by, colour);
        box(ax, ay + t, ax + t, by - t, colour);
        box(bx - t, ay + t, bx, by - t, colour);
    }
}

}  // namespace engine
