// A spinner turns at its rate about each local axis, alone or combined, and holds still in a pause unless it runs
// on unscaled time.

#include <gtest/gtest.h>

#include "engine/core/AutoRotate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/WorldFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class AutoRotateTest : public WorldFixture {
protected:
    engine::AutoRotate* Spinner(Vector3 degreesPerSecond, Quaternion start, bool unscaled = false) {
        engine::SceneObject* o = world.CreateObject("spinner");
        o->transform.SetLocalRotation(start);
        auto* spin = o->AddComponent<engine::AutoRotate>();
        spin->SetRotationSpeed(degreesPerSecond);
        spin->unscaledTime = unscaled;
        return spin;
    }
    ~AutoRotateTest() override { engine::Time::SetTimeScale(1); }
};

// The turn after `seconds`, built one axis at a time in the spinner's order (x, then y, then z about the local
// frame), once per frame.
Quaternion Expected(Vector3 degreesPerSecond, Quaternion start, int frames, float dt) {
    Quaternion q = start;
    for (int i = 0; i < frames; ++i) {
        q = glm::normalize(q * glm::angleAxis(glm::radians(degreesPerSecond.x * dt), engine::kRight) *
                           glm::angleAxis(glm::radians(degreesPerSecond.y * dt), engine::kUp) *
                           glm::angleAxis(glm::radians(degreesPerSecond.z * dt), engine::kForward));
    }
    return q;
}

float Angle(Quaternion a, Quaternion b) { return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))))); }

TEST_F(AutoRotateTest, TurnsAtItsRateAboutEachAxisAloneOrCombined) {
    const Quaternion tilted = glm::angleAxis(glm::radians(30.0f), glm::normalize(Vector3(1, 2, 0.5f)));
    const struct {
        Vector3 speed;
        Quaternion start;
    } cases[] = {
        {{0, 220, 0}, Quaternion(1, 0, 0, 0)}, {{0, -160, 0}, tilted}, {{900, 0, 0}, tilted},
        {{0, 0, 900}, Quaternion(1, 0, 0, 0)}, {{0, 0, -45}, tilted},  {{90, 45, 0}, tilted},
        {{10, 20, 30}, Quaternion(1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed.x << " " << c.speed.y << " " << c.speed.z);
        engine::AutoRotate* spin = Spinner(c.speed, c.start);
        Frames(30);
        const float dt = engine::Time::deltaTime();
        ASSERT_GT(dt, 0.0f);
        EXPECT_LT(Angle(spin->transform().localRotation(), Expected(c.speed, c.start, 30, dt)), 0.01f);
        spin->SetRotationSpeed(Vector3(0));
    }
}

TEST_F(AutoRotateTest, APauseHoldsTheSpinUnlessItRunsOnUnscaledTime) {
    engine::AutoRotate* scaled = Spinner({0, 220, 0}, Quaternion(1, 0, 0, 0));
    engine::AutoRotate* unscaled = Spinner({0, 220, 0}, Quaternion(1, 0, 0, 0), true);
    Frames(2);
    const Quaternion held = scaled->transform().localRotation();
    const Quaternion running = unscaled->transform().localRotation();
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_LT(Angle(scaled->transform().localRotation(), held), 1e-3f);
    EXPECT_GT(Angle(unscaled->transform().localRotation(), running), 50.0f);  // 220 degrees/s for half a second
}

}  // namespace
