#pragma once
// The boss's health bar at the top of the screen: shown while a boss of the horde is alive, its fill the health
// left of the first one alive (the oldest), its label the boss count when more than one is about.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

class BossBarUI : public engine::Component {
    ENGINE_COMPONENT(BossBarUI)
public:
    engine::Ref<engine::SceneObject> content;  // shown while a boss lives
    engine::Ref<engine::Image> fill;           // its fill amount is the boss's health fraction
    engine::Ref<engine::TextLabel> label;
    std::string text = "BOSS";                 // the label with one boss
    std::string textMany = "BOSS x{0}";        // with more than one; {0} is the count

    void Describe(engine::Fields& f) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    int shownCount_ = -1;  // bosses counted in the label last
};
