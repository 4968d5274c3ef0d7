#pragma once
// A button: a click runs the operations named in scene data ("onClick": a list of operation calls) and then the
// handlers added in code. Clicks need the button to be interactable (its own flag and the canvas groups above).

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerHandler {
    ENGINE_COMPONENT(Button)
public:
    // Handlers added in code (Add, Remove, Clear); Clear leaves the scene's operation calls alone.
    Event<> onClick;
    // Operations named in scene data, run before onClick's handlers.
    std::vector<OperationCall> onClickCalls;

    void Describe(Fields& f) override;
    // Clicks the button from code exactly as a tap would; false (nothing runs) when it is not interactable.
    bool Press();

    uint32_t pointerEventMask() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
