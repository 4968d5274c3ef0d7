#pragma once
// Spreads the children of a container evenly across the screen, centred on the container: the offer buttons and
// the carried-weapon slots of the level-up screen. Positions are world positions, which on the overlay canvas are
// screen pixels. A row whose step is not set (zero) steps by the screen width over the number of children; when
// the screen changes size the step is worked out again that way, and when it (or a layout pass) moves the container
// the active children are spread again at once.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

class Specer : public engine::Component {
    ENGINE_COMPONENT(Specer)
public:
    engine::Ref<engine::RectTransform> rectTransformParent;  // the container whose children are spread
    engine::Vector3 spacingPosition{0};  // step between neighbours, screen pixels (recomputed by SpaisingToZero)
    engine::Vector3 offSet{0};           // added to every child's place
    float moveDuration = 0.35f;          // seconds of the spreading tween
    engine::Vector3 zeroPosition{0};     // the centre of the row (run time)

    void Describe(engine::Fields& f) override;

    // Centre = the container's position; step = screen width / children (inactive ones count); every child at
    // the centre at once.
    void SpaisingToZero();
    // Moves the active children (unscaled time) to places centred on the container; puts the others out of the way.
    // A child counts as active by its own flag, so a row spread while its screen is hidden keeps its places.
    void Spaising();

protected:
    void Start() override;
    void Update() override;

private:
    void Place(bool animate);
    // Screen width / count, remembering the width it was worked out for.
    engine::Vector3 Step(int count);
    std::vector<engine::Tween> moves_;  // the spreading move of each child, by child index
    int spreadWidth_ = 0;   // the screen width of the last spread, 0 before the first
    int spreadHeight_ = 0;
    int stepScreenWidth_ = 0;  // the screen width the step was worked out for; 0 while it is the data's
};
