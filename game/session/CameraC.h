#pragma once
// The level's camera controller: shows the close view of the car from the level's first frame until the run
// starts. The view that follows the car during the run is set up in the scene (a follow rig on the main camera);
// the other fields describe that set-up and are not read here.

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "app/ImprovedBehaviour.h"

class EventsC;

class CameraC : public ImprovedBehaviour {
    ENGINE_COMPONENT(CameraC)
public:
    engine::Ref<engine::Camera> mainCamera;          // the run's camera (not read by code)
    engine::Vector3 CameraOffSet{0};                 // its offset from the car (not read by code)
    float CameraMoveSpeed = 0;                       // its follow speed (not read by code)
    engine::Ref<engine::SceneObject> target;         // what it follows (not read by code)
    engine::Ref<engine::SceneObject> closeCamera;    // the close view, on until the run starts

    void Describe(engine::Fields& f) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartSession();

    engine::Ref<EventsC> hub;  // where the subscription was made, so it can be removed
};
