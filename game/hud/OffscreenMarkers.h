#pragma once
// Arrows at the edge of the screen toward what matters beyond it: the wave announced and about to come, the
// bosses alive, and closed loot boxes within reach. Each arrow sits where the line from the screen's centre to
// the target leaves the screen (inset by `edgeInset`) and points at it; nothing is marked while it is on screen.
// It lays out arrows that are its own children (`markers`, each with an Image), nearest targets first within a
// kind; more targets than arrows are left unmarked.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class BoxC;
class RunDirector;
namespace engine {
class RectTransform;
}

class OffscreenMarkers : public engine::Component {
    ENGINE_COMPONENT(OffscreenMarkers)
public:
    std::vector<engine::Ref<engine::RectTransform>> markers;  // the arrows, pointing right when unturned
    engine::Color waveColor{1, 0.45f, 0.1f, 1};
    engine::Color bossColor{0.9f, 0.12f, 0.15f, 1};
    engine::Color boxColor{1, 0.82f, 0.2f, 1};
    float edgeInset = 70;   // canvas units between an arrow and the screen's edge
    float boxReach = 45;    // loot boxes farther than this from the car are not marked

    void Describe(engine::Fields& f) override;

    // One marked target, as the last frame laid it out (for tests).
    struct Mark {
        engine::Vector2 position;  // canvas units from the screen's centre
        float angle = 0;           // degrees, counter-clockwise from pointing right
        engine::Color color;
    };
    const std::vector<Mark>& Marks() const { return marks_; }
    // Where an arrow goes for a target at viewport point `v` (x, y across 0..1, z its distance in front) on a
    // screen of `size` canvas units; false when the target is on screen.
    static bool EdgePoint(engine::Vector3 v, engine::Vector2 size, float inset, Mark& out);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Consider(engine::Vector3 world, engine::Color color);
    engine::Ref<BoxC> boxes_;
    engine::Ref<RunDirector> director_;
    bool lookedUp_ = false;
    std::vector<Mark> marks_;
    std::vector<std::pair<float, engine::Vector3>> boxTargets_;  // distance, position; reused every frame
    engine::Vector2 size_{1080, 1920};
};
