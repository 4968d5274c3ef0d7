#pragma once
// An editor separator row in the hierarchy. It holds only the row's look, and keeps nothing beneath it: every
// frame it detaches its children (world placement kept), so no object depends on a separator.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

class Spliter : public engine::Component {
    ENGINE_COMPONENT(Spliter)
public:
    void Describe(engine::Fields& f) override;

    engine::Color TextColor() const { return textColor; }
    engine::Color BackgroundColor() const { return backgroundColor; }
    engine::TextAnchor TextAlignment() const { return textAlignment; }
    bool Extend() const { return extend; }

protected:
    void Update() override;

private:
    engine::Color textColor = engine::Colors::white;
    engine::Color backgroundColor = engine::Colors::black;
    engine::TextAnchor textAlignment = engine::TextAnchor::MiddleCenter;
    bool extend = false;
};
