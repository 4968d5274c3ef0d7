#include "session/SeeThroughCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "session/SeeThrough.h"

ENGINE_REGISTER_COMPONENT(SeeThroughCamera)

void SeeThroughCamera::Describe(engine::Fields& f) {
    f("target", target)("targetHeight", targetHeight)("clearRadius", clearRadius).Range(0, 1000);
    f("fadedAlpha", fadedAlpha).Range(0, 1)("fadeTime", fadeTime).Range(0, 60);
}

void SeeThroughCamera::Add(SeeThrough& building) { buildings_.push_back(&building); }

void SeeThroughCamera::Remove(SeeThrough& building) {
    buildings_.erase(std::remove_if(buildings_.begin(), buildings_.end(),
                                    [&](const engine::Ref<SeeThrough>& b) { return !b || b.Get() == &building; }),
                     buildings_.end());
}

namespace {
// Whether the segment from `a` to `b` passes through the box (slab test).
bool SegmentMeetsBox(engine::Vector3 a, engine::Vector3 b, engine::Vector3 min, engine::Vector3 max) {
    float enter = 0, leave = 1;
    const engine::Vector3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-6f) {
            if (a[axis] < min[axis] || a[axis] > max[axis]) return false;
            continue;
        }
        float t0 = (min[axis] - a[axis]) / d[axis], t1 = (max[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}
}  // namespace

bool SeeThroughCamera::Hides(const SeeThrough& building, engine::Vector3 eye, engine::Vector3 car) const {
    engine::Vector3 min, max;
    if (!building.WorldBox(min, max)) return false;
    // Next to the car on the ground plane: the car itself, or the enemies about to reach it, may stand inside.
    const float dx = std::max({min.x - car.x, 0.0f, car.x - max.x});
    const float dz = std::max({min.z - car.z, 0.0f, car.z - max.z});
    if (dx * dx + dz * dz <= clearRadius * clearRadius) return true;
    return SegmentMeetsBox(eye, car, min, max);
}

void SeeThroughCamera::LateUpdate() {
    const engine::SceneObject* car = target.Get();
    if (!car) return;
    const engine::Vector3 eye = transform().position();
    const engine::Vector3 aim = car->transform.position() + engine::Vector3(0, targetHeight, 0);
    const float step = fadeTime > 0 ? engine::Time::unscaledDeltaTime() / fadeTime : 1.0f;
    for (const engine::Ref<SeeThrough>& ref : buildings_) {
        SeeThrough* building = ref.Get();
        if (!building || !building->gameObject().activeInHierarchy()) continue;
        building->FadeToward(Hides(*building, eye, aim) ? fadedAlpha : 1.0f, step);
    }
}
