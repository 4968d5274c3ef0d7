#pragma once
// Alpha and input switches for a whole subtree of the interface.
//
// Alphas multiply down the hierarchy (a group at 0.5 inside a group at 0.5 draws at 0.25); `blocksRaycasts` off
// lets pointer events pass through everything below it to what lies beneath; `interactable` off makes every
// button, slider and text input below unresponsive (they still block the pointer). `ignoreParentGroups` starts a
// fresh chain at this group.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float alpha = 1;              // [0, 1]
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Describe(Fields& f) override;
};

}  // namespace engine
