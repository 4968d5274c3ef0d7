#pragma once
// The interface of one world: canvases, layout, the pointer event system and drawing.
//
// Every frame, in the input slot, ProcessInput lays out the enabled canvases (screen size, anchors, layout
// groups, canvas-group alpha and switches), then delivers this frame's pointer events (mouse and touch, from
// Input) to the top-most targets. In the render slot, Render lays out again (updates may have moved things),
// builds one mesh of every visible graphic in draw order and, when the world has a window, draws it over the 3D
// pass. Headless worlds do everything but the drawing and the second layout (nothing reads the interface
// between the render slot and the next frame's input slot), so hit tests, clicks and drags work without a
// display; tools that read positions after a headless frame call Layout() first (InputDriver does).
// Draw order: canvases by ascending sorting order, then each hierarchy depth first; pointer events go to the
// graphic drawn last under the pointer.

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class RectTransform;
class SceneObject;
class SpriteLibrary;
class TextInput;
class TextLabel;
class UiRenderer;
class WorldBase;
struct PointerEvent;

class UiSystem {
public:
    explicit UiSystem(WorldBase& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Lays out the canvases and delivers this frame's pointer events to the top-most targets.
    void ProcessInput();
    // Lays out and draws the canvases over the world (after the 3D pass); nothing in headless worlds.
    void Render();

    // Lays out every enabled canvas now; tests and tools call it to read positions right after changes.
    void Layout();
    // Lays out and builds the frame's mesh without drawing it (what Render would draw).
    const UiMesh& BuildMesh();
    const UiMesh& mesh() const { return mesh_; }

    // The top-most graphic under `screenPoint` that takes the pointer (as of the last layout), or nullptr.
    Graphic* Raycast(Vector2 screenPoint) const;
    // The first component at or above `object` that takes pointer events of kind `kind`, or nullptr.
    static Component* FindHandler(SceneObject* object, uint32_t kind);

    // Raised after any button's click ran (a tap or Button::Press): the hook for a click sound.
    Event<> OnButtonPressed;

    // The text input that receives typing, or nullptr.
    TextInput* focusedInput() const;
    void SetFocus(TextInput* input);

    // The keyboard and pad focus of the screens (FocusScope), updated after the pointer events.
    FocusNavigator& navigator() { return *navigator_; }

    SpriteLibrary& sprites() { return *sprites_; }
    // Screen pixels the pointer must move before a drag begins (for handlers that use the threshold).
    float dragThreshold = 10;

    // ---- canvas registration (Canvas::OnEnable / OnDisable) ----
    void RegisterCanvas(Canvas& canvas);
    // A canvas was made (Canvas::Awake): the lists of enabled canvases have room for every canvas there is, so a
    // pooled one (a damage number, a banner) enabled in play grows nothing.
    void ReserveCanvas();
    void UnregisterCanvas(Canvas& canvas);
    // Enabled canvases in draw order, as of the last layout.
    const std::vector<Canvas*>& canvases() const { return sorted_; }

private:
    struct GroupState {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    struct DrawItem {
        Graphic* graphic;
        float alpha;
        bool blocks;
        float scale;
    };
    struct PointerState {
        int id = 0;
        Vector2 pressPosition{0};
        Vector2 position{0};
        Ref<SceneObject> hit;
        Ref<Component> press;
        Ref<Component> click;
        Ref<Component> drag;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    // `groupsAllow`: Selectable::GroupsAllow of the parent object.
    void Walk(SceneObject& object, const Rect& parentRect, GroupState state, float scale, bool canvasRoot,
              bool groupsAllow);
    // Canvas::isRootCanvas through the table of classes below, kept on the canvas with the ancestors it holds for.
    bool IsRootCanvas(Canvas& canvas);
    // Which interface roles a component's class plays (bits of UiRole), found once per class: the layout walk
    // visits every component of every canvas each frame, and one look-up beats six casts.
    uint8_t RolesOf(const Component& c);
    struct ClassRoles {
        const std::type_info* type = nullptr;
        uint8_t roles = 0;
    };
    // Open addressing on the type's address, linear probing; grown (so allocating) only for a class not seen yet.
    std::vector<ClassRoles> classRoles_;
    size_t knownClasses_ = 0;
    void Dispatch(const PointerEvent& e);
    PointerState* FindPointer(int id);
    PointerEventData EventData(const PointerState& s, Vector2 delta) const;

    WorldBase& world_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<UiRenderer> renderer_;
    std::unique_ptr<FocusNavigator> navigator_;
    std::vector<FocusNavigator::ShownScope> scopes_;
    std::vector<TextLabel*> labels_;  // reused when the language changes
    int stringsVersion_ = 0;  // focus scopes met by the last layout, in draw order
    std::vector<Canvas*> canvases_;  // enabled, in enable order
    std::vector<Canvas*> sorted_;
    size_t canvasesMade_ = 0;
    std::vector<DrawItem> drawList_;
    std::vector<PointerState> pointers_;
    std::vector<Component*> scratch_;
    Ref<Component> focused_;
    UiMesh mesh_;
};

}  // namespace engine
