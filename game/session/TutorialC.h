#pragma once
// Two hints (steering and weapon) shown until the player has done each thing once in the life of the save record.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class Weapon;

class TutorialC : public engine::Component {
    ENGINE_COMPONENT(TutorialC)
public:
    engine::Ref<engine::SceneObject> handMove;  // steering hint (inactive in the scene)
    engine::Ref<engine::SceneObject> handItem;  // weapon hint

    void Describe(engine::Fields& f) override { f("handMove", handMove)("handItem", handItem); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartSession();
    void OnPlayerMoveStart(engine::Vector3 value);
    void OnGetWeapon(Weapon* value);
    void RemoveWeaponHint();
};
