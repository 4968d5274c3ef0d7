#pragma once
// Horizontal and vertical layout groups: place the active children of their object in a row or a column.
//
// Children keep their own sizes unless the group controls that axis (then they fill the group's inner size along
// the cross axis, or share the main axis equally when also force-expanded). Extra room along the main axis goes
// to equal gaps after each child when force-expanded; otherwise the row sits where `childAlignment` says. The
// group sets each child's anchors to its upper left corner and its anchored position and size.

#include "engine/core/Component.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;  // canvas units
    float spacing = 0;                                                             // between children
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void Describe(Fields& f) override;
    // Places the children inside `self` (the group's own rect transform); the layout pass calls it.
    void Arrange(RectTransform& self);

protected:
    virtual bool horizontal() const = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
protected:
    bool horizontal() const override { return true; }
};

class VerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)
protected:
    bool horizontal() const override { return false; }
};

}  // namespace engine
