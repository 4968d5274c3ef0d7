#pragma once
// Pointer notifications of the interface's event system.
//
// A component that wants pointer events also derives from PointerHandler and says which it wants. A press goes to
// the top-most graphic under the pointer that is a raycast target (canvas groups with blocksRaycasts off let it
// pass); from that graphic's object upwards the first handler of each kind takes the event: down, then up (to the
// same handler, wherever the pointer is), click (when the pointer is released over the same click handler), and
// drag (begin, drag, end). Mouse and touch fingers are pointers alike; several fingers are tracked independently.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0};       // screen pixels, bottom-left origin
    Vector2 delta{0};          // movement since the last event of this pointer
    Vector2 pressPosition{0};  // where the pointer went down
    Ref<SceneObject> hit;      // the object of the graphic that was hit on the press
};

// Bits of PointerHandler::pointerEventMask().
enum PointerEventKind : uint32_t {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,  // delivered to the handler that took the down
    kPointerClick = 1u << 2,
    kPointerDrag = 1u << 3,  // begin drag, drag, end drag
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The PointerEventKind bits this handler takes.
    virtual uint32_t pointerEventMask() const = 0;
    virtual void OnPointerDown(const PointerEventData& e) { (void)e; }
    virtual void OnPointerUp(const PointerEventData& e) { (void)e; }
    virtual void OnPointerClick(const PointerEventData& e) { (void)e; }
    virtual void OnBeginDrag(const PointerEventData& e) { (void)e; }
    virtual void OnDrag(const PointerEventData& e) { (void)e; }
    virtual void OnEndDrag(const PointerEventData& e) { (void)e; }
    // False: dragging begins with the press instead of after the pointer moved a few pixels (sliders, joystick).
    virtual bool usesDragThreshold() const { return true; }
};

}  // namespace engine
