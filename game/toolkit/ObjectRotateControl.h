#pragma once
// Turns its object by a set angle over a set time once it is created, once or over and over.

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class ObjectRotateControl : public engine::Component {
    ENGINE_COMPONENT(ObjectRotateControl)
public:
    bool _isLoop = false;                              // repeat for ever, each pass starting the turn again
    engine::Ease _rotateEaseType = engine::Ease::Linear;
    engine::Vector3 _rotateValue{0};                   // degrees added to the local rotation, beyond 360 allowed
    float _rotateSpeed = 0;                            // seconds per turn
    engine::Sequence _rotateSequence;

    void Describe(engine::Fields& f) override;

protected:
    void Awake() override;
};
