#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/WorldBase.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScaleToFit.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRendererLocal.h"

namespace engine {

UiSystem::UiSystem(WorldBase& world)
    : world_(world),
      sprites_(std::make_unique<SpriteLibrary>(world.options().assetsDir)),
      navigator_(std::make_unique<FocusNavigator>(*this)) {
    pointers_.reserve(10);
    scopes_.reserve(16);
    drawList_.reserve(256);
}

// Defined here because the header only forward-declares SpriteLibrary and UiRenderer, and
// unique_ptr needs the complete types to delete them.
UiSystem::~UiSystem() = default;

void UiSystem::RegisterCanvas(Canvas& canvas) {
    // Registering twice has no effect; a canvas listed twice would be walked and drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::ReserveCanvas() {
    ++canvasesMade_;
    if (canvases_.capacity() < canvasesMade_) canvases_.reserve(2 * canvasesMade_);
    if (sorted_.capacity() < canvasesMade_) sorted_.reserve(2 * canvasesMade_);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
    // The sorted list outlives the layout that made it, so the canvas must leave it too, or
    // canvases() would still hand it out.
    sorted_.erase(std::remove(sorted_.begin(), sorted_.end(), &canvas), sorted_.end());
}

TextInput* UiSystem::focusedInput() const { return dynamic_cast<TextInput*>(focused_.Get()); }

void UiSystem::SetFocus(TextInput* input) {
    TextInput* old = focusedInput();
    if (old == input) return;
    // The new focus is stored before either callback runs, so a callback that asks focusedInput()
    // gets the new input. The old input is told first.
    focused_ = input;
    if (old) old->OnFocusChanged(false);
    if (input) input->OnFocusChanged(true);
}

// ---- layout ----

void UiSystem::Layout() {
    drawList_.clear();
    scopes_.clear();
    sorted_.clear();
    const bool paused = Time::timeScale() == 0;
    for (Canvas* c : canvases_) {
        if (c->isActiveAndEnabled() && !(paused && c->hiddenWhilePaused) && IsRootCanvas(*c)) sorted_.push_back(c);
    }
    // Insertion sort: stable (equal orders keep registration order) and, unlike std::stable_sort, free of a
    // temporary buffer, so laying out twice a frame allocates nothing. There are only a handful of canvases.
    for (size_t i = 1; i < sorted_.size(); ++i) {
        Canvas* c = sorted_[i];
        size_t j = i;
        for (; j > 0 && sorted_[j - 1]->sortingOrder > c->sortingOrder; --j) sorted_[j] = sorted_[j - 1];
        sorted_[j] = c;
    }
    const int w = world_.screen.width, h = world_.screen.height;
    for (Canvas* c : sorted_) {
        c->FitToScreen(w, h);
        Walk(c->gameObject(), Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, GroupState{},
             c->scaleFactor(), true, Selectable::GroupsAllow(c->gameObject().parent()));
    }
}

namespace {
enum UiRole : uint8_t {
    kRectRole = 1,
    kCanvasRole = 2,
    kGroupRole = 4,
    kLayoutRole = 8,
    kSelectableRole = 16,
    kGraphicRole = 32,
    kScopeRole = 64,
    kFitRole = 128,
};
}  // namespace

namespace {
// The mask is the table size minus one, which acts as a remainder only while the size is a power
// of two. The multiplication spreads the address over the high bits, hence the slot is taken from
// bit 40 upwards.
size_t SlotOf(const std::type_info* type, size_t mask) {
    auto x = reinterpret_cast<uintptr_t>(type);
    x ^= x >> 17;
    x *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(x >> 40) & mask;
}
}  // namespace

uint8_t UiSystem::RolesOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    if (!classRoles_.empty()) {
        const size_t mask = classRoles_.size() - 1;
        for (size_t i = SlotOf(type, mask);; i = (i + 1) & mask) {
            const ClassRoles& known = classRoles_[i];
            if (known.type == type) return known.roles;
            if (!known.type) break;
        }
    }
    uint8_t roles = 0;
    if (dynamic_cast<const RectTransform*>(&c)) roles |= kRectRole;
    if (dynamic_cast<const Canvas*>(&c)) roles |= kCanvasRole;
    if (dynamic_cast<const CanvasGroup*>(&c)) roles |= kGroupRole;
    if (dynamic_cast<const LayoutGroup*>(&c)) roles |= kLayoutRole;
    if (dynamic_cast<const Selectable*>(&c)) roles |= kSelectableRole;
    if (dynamic_cast<const Graphic*>(&c)) roles |= kGraphicRole;
    if (dynamic_cast<const FocusScope*>(&c)) roles |= kScopeRole;
    if (dynamic_cast<const ScaleToFit*>(&c)) roles |= kFitRole;
    if ((knownClasses_ + 1) * 2 > classRoles_.size()) {
        std::vector<ClassRoles> old = std::move(classRoles_);
        classRoles_.assign(old.empty() ? 64 : old.size() * 2, ClassRoles{});
        for (const ClassRoles& k : old) {
            if (!k.type) continue;
            size_t i = SlotOf(k.type, classRoles_.size() - 1);
            while (classRoles_[i].type) i = (i + 1) & (classRoles_.size() - 1);
            classRoles_[i] = k;
        }
    }
    size_t i = SlotOf(type, classRoles_.size() - 1);
    while (classRoles_[i].type) i = (i + 1) & (classRoles_.size() - 1);
    classRoles_[i] = {type, roles};
    ++knownClasses_;
    return roles;
}

bool UiSystem::IsRootCanvas(Canvas& canvas) {
    // The answer holds while the same objects stand above and no Canvas component was made or destroyed: then
    // each of them carries the canvases it carried. Checking that reads each ancestor's parent link only.
    if (canvas.rootAncestorCount_ >= 0 && canvas.rootVersion_ == Canvas::componentsVersion()) {
        int n = 0;
        const SceneObject* p = canvas.gameObject().parent();
        for (; p && n < canvas.rootAncestorCount_ && p == canvas.rootAncestors_[n]; p = p->parent()) ++n;
        if (!p && n == canvas.rootAncestorCount_) return canvas.root_;
    }
    bool root = true;
    int n = 0;
    for (const SceneObject* p = canvas.gameObject().parent(); p; p = p->parent(), ++n) {
        if (n < Canvas::kKeptAncestors) canvas.rootAncestors_[n] = p;
        for (const auto& c : p->components()) {
            if (RolesOf(*c) & kCanvasRole) root = false;
        }
    }
    canvas.rootAncestorCount_ = n <= Canvas::kKeptAncestors ? n : -1;
    canvas.rootVersion_ = Canvas::componentsVersion();
    canvas.root_ = root;
    return root;
}

void UiSystem::Walk(SceneObject& object, const Rect& parentRect, GroupState state, float scale, bool canvasRoot,
                    bool groupsAllow) {
    if (!object.activeInHierarchy()) return;
    RectTransform* rt = nullptr;
    LayoutGroup* layout = nullptr;
    ScaleToFit* fit = nullptr;
    CanvasGroup* firstGroup = nullptr;
    uint8_t present = 0;
    // Roles of the first components, so the second pass need not look them up again.
    constexpr size_t kKept = 16;
    uint8_t kept[kKept];
    const auto& comps = object.components();
    for (size_t k = 0; k < comps.size(); ++k) {
        Component* c = comps[k].get();
        const uint8_t roles = RolesOf(*c);
        if (k < kKept) kept[k] = roles;
        present |= roles;
        if (roles == 0) continue;
        if (!rt && (roles & kRectRole)) rt = static_cast<RectTransform*>(c);
        if ((roles & kGroupRole) && !firstGroup) firstGroup = static_cast<CanvasGroup*>(c);
        if ((roles & kCanvasRole) && !canvasRoot && !c->enabled()) return;
        if ((roles & kGroupRole) && c->enabled()) {
            auto* group = static_cast<CanvasGroup*>(c);
            if (group->ignoreParentGroups) state = GroupState{};
            state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
        if ((roles & kLayoutRole) && c->enabled()) layout = static_cast<LayoutGroup*>(c);
        if ((roles & kFitRole) && c->enabled()) fit = static_cast<ScaleToFit*>(c);
    }
    const size_t keptCount = std::min(comps.size(), kKept);
    // As Selectable::GroupsAllow reads it: only the first canvas group of an object counts.
    if (firstGroup && firstGroup->enabled()) {
        if (!firstGroup->interactable) {
            groupsAllow = false;
        } else if (firstGroup->ignoreParentGroups) {
            groupsAllow = true;
        }
    }
    if (rt && !canvasRoot) rt->ApplyLayout(parentRect);
    // Placed first, then shrunk to fit: its own graphics and its children draw at the scale they end up with.
    if (fit && rt && !canvasRoot) scale *= fit->Fit(*rt, parentRect);
    if (present & kScopeRole) {
        for (size_t k = 0; k < comps.size(); ++k) {
            const uint8_t roles = k < keptCount ? kept[k] : RolesOf(*comps[k]);
            if ((roles & kScopeRole) && comps[k]->enabled()) {
                scopes_.push_back({static_cast<FocusScope*>(comps[k].get()), state.alpha, groupsAllow, scale});
            }
        }
    }
    if (present & (kSelectableRole | kGraphicRole)) {
        for (size_t k = 0; k < comps.size(); ++k) {
            Component* c = comps[k].get();
            if (!c->enabled()) continue;
            const uint8_t roles = k < keptCount ? kept[k] : RolesOf(*c);
            if (roles & kSelectableRole) static_cast<Selectable*>(c)->ApplyLayoutState(groupsAllow);
            if (roles & kGraphicRole) drawList_.push_back({static_cast<Graphic*>(c), state.alpha, state.blocksRaycasts, scale});
        }
    }
    const Rect own = rt ? rt->rect() : Rect{};
    if (layout && rt) layout->Arrange(*rt);
    for (const auto& child : object.children()) Walk(*child, own, state, scale, false, groupsAllow);
}

const UiMesh& UiSystem::BuildMesh() {
    Layout();
    mesh_.Clear();
    TextInput* focused = focusedInput();
    for (const DrawItem& item : drawList_) {
        Graphic& g = *item.graphic;
        Color c = g.color * g.tint;
        c.w *= item.alpha;
        UiDrawContext ctx{mesh_, *this, g.transform().localToWorldMatrix(), c, item.scale};
        g.Populate(ctx);
        if (focused && static_cast<Graphic*>(focused->textComponent.Get()) == &g) focused->PopulateCaret(ctx);
    }
    navigator_->Populate(mesh_);
    return mesh_;
}

void UiSystem::Render() {
    if (!world_.FindSystem<Platform>()) return;  // headless: the next frame's input slot lays out
    BuildMesh();
    if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
    renderer_->Draw(mesh_, *sprites_, world_.screen.width, world_.screen.height);
}

// ---- pointer events ----

Graphic* UiSystem::Raycast(Vector2 screenPoint) const {
    for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
        Graphic* g = it->graphic;
        // Activity is checked again because a handler may have switched the graphic off since the
        // list was built.
        if (!it->blocks || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (const auto* rt = g->GetComponent<RectTransform>(); rt && rt->ContainsScreenPoint(screenPoint)) return g;
    }
    return nullptr;
}

// Climbs from the object to the root, so a press on a label inside a button reaches the button.
// The kind is tested per component, so a button that takes only clicks lets a drag pass on to a
// scroll area above it. A null object gives nullptr.
Component* UiSystem::FindHandler(SceneObject* object, uint32_t kind) {
    for (SceneObject* o = object; o; o = o->parent()) {
        for (const auto& comp : o->components()) {
            if (!comp->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(comp.get()); h && (h->pointerEventMask() & kind)) {
                return comp.get();
            }
        }
    }
    return nullptr;
}

// The result points into the vector and is valid only until a pointer is added or removed.
UiSystem::PointerState* UiSystem::FindPointer(int id) {
    for (PointerState& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

PointerEventData UiSystem::EventData(const PointerState& s, Vector2 delta) const {
    PointerEventData e;
    e.pointerId = s.id;
    e.position = s.position;
    e.delta = delta;
    e.pressPosition = s.pressPosition;
    e.hit = s.hit;
    return e;
}

namespace {
// Asked anew before each callback, since an earlier callback may have disabled the component.
PointerHandler* AsHandler(const Ref<Component>& c) {
    Component* comp = c.Get();
    return comp && comp->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(comp) : nullptr;
}
}  // namespace

void UiSystem::ProcessInput() {
    if (stringsVersion_ != Strings::version()) {
        // The player's language changed: every label that names its string takes it now.
        stringsVersion_ = Strings::version();
        world_.FindObjectsOfType(labels_, true);
        for (TextLabel* label : labels_) label->ApplyTextKey();
        labels_.clear();
    }
    Layout();
    // Copy-free: Input's list stays untouched while handlers run (they cannot queue into this frame).
    const std::vector<PointerEvent>& events = world_.GetSystem<Input>().pointerEvents();
    for (const PointerEvent& e : events) Dispatch(e);
    if (navigator_->Update(world_.GetSystem<Input>(), scopes_)) Layout();  // a press may show or hide screens
}

void UiSystem::Dispatch(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Kind::Down: {
            // A repeated down for a held pointer is dropped, so the running press or drag keeps
            // its targets.
            if (FindPointer(e.pointerId)) return;  // already down
            pointers_.push_back({});
            PointerState& s = pointers_.back();
            s.id = e.pointerId;
            s.pressPosition = s.position = e.position;
            Graphic* hit = Raycast(e.position);
            SceneObject* object = hit ? &hit->gameObject() : nullptr;
            s.hit = object;
            Component* down = FindHandler(object, kPointerDown);
            Component* click = FindHandler(object, kPointerClick);
            // With no down handler the click handler stands in as the press target, so that a drag
            // taken by another component can cancel it.
            s.press = down ? down : click;
            s.click = click;
            s.drag = FindHandler(object, kPointerDrag);
            s.eligibleForClick = true;
            // A press anywhere but on the focused text input ends its editing.
            if (TextInput* focused = focusedInput(); focused && focused != click && focused != down) SetFocus(nullptr);
            const PointerEventData data = EventData(s, Vector2(0));
            if (down) {
                if (PointerHandler* h = AsHandler(s.press)) h->OnPointerDown(data);
            }
            // Handlers without a threshold start dragging at the press itself, after
            // OnPointerDown.
            if (PointerHandler* h = AsHandler(s.drag); h && !h->usesDragThreshold()) {
                s.dragging = true;
                h->OnBeginDrag(data);
            }
            Layout();  // handlers may have shown, hidden or moved things
            break;
        }
        case PointerEvent::Kind::Move: {
            PointerState* s = FindPointer(e.pointerId);
            if (!s) return;
            const Vector2 delta = e.position - s->position;
            s->position = e.position;
            PointerHandler* drag = AsHandler(s->drag);
            if (!drag) return;
            // Measured from the press position, so slow movement adds up. With a threshold of 10
            // and a press at (100, 100), (104, 103) is 5 away and does nothing, while (106, 108)
            // is 10 away and begins the drag.
            if (!s->dragging && glm::length(e.position - s->pressPosition) >= dragThreshold) {
                // A drag taken by another handler (a scroll area around a button) cancels the press.
                if (s->press.Get() != s->drag.Get()) {
                    if (PointerHandler* press = AsHandler(s->press)) press->OnPointerUp(EventData(*s, delta));
                    s->press.Reset();
                    s->eligibleForClick = false;
                }
                s->dragging = true;
                drag->OnBeginDrag(EventData(*s, delta));
            }
            if (s->dragging) drag->OnDrag(EventData(*s, delta));
            break;
        }
        case PointerEvent::Kind::Up: {
            PointerState* sp = FindPointer(e.pointerId);
            if (!sp) return;
            // Copied and erased before any callback, so handlers run with this pointer already
            // released; `sp` must not be used after the erase.
            PointerState s = *sp;
            pointers_.erase(pointers_.begin() + (sp - pointers_.data()));
            const Vector2 delta = e.position - s.position;
            s.position = e.position;
            const PointerEventData data = EventData(s, delta);
            if (PointerHandler* press = AsHandler(s.press)) press->OnPointerUp(data);
            if (s.eligibleForClick && s.click) {
                Graphic* hit = Raycast(e.position);
                Component* under = FindHandler(hit ? &hit->gameObject() : nullptr, kPointerClick);
                // The release must find the same click handler as the press. Leaving the button
                // and coming back still clicks, and so does a drag taken by the pressed component
                // itself.
                if (under == s.click.Get()) {
                    if (PointerHandler* click = AsHandler(s.click)) click->OnPointerClick(data);
                }
            }
            if (s.dragging) {
                if (PointerHandler* drag = AsHandler(s.drag)) drag->OnEndDrag(data);
            }
            Layout();
            break;
        }
    }
}

}  // namespace engine
