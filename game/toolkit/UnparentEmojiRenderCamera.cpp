/*
 * Finds the screen above it in Awake, then follows that screen's OnShow and OnHide to move itself
 * and switch the camera object.
 */
#include "toolkit/UnparentEmojiRenderCamera.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UnparentEmojiRenderCamera)

void UnparentEmojiRenderCamera::Describe(engine::Fields& f) { f("offset", offset)("cam", cam); }

void UnparentEmojiRenderCamera::Awake() {
    // The search starts at the parent and stops at the nearest screen. It has to come before the
    // first show, which moves this object out from under that screen.
    for (engine::SceneObject* o = gameObject().parent(); o; o = o->parent()) {
        if (auto* screen = o->GetComponent<Korvane::UI::BaseUIBehaviour>()) {
            uIBehaviour = screen;
            break;
        }
    }
}

void UnparentEmojiRenderCamera::OnEnable() {
    // Enabling again must not add the handlers twice.
    if (subscribed || !uIBehaviour) return;
    uIBehaviour->OnShow.Add(this, &UnparentEmojiRenderCamera::OnScreenShow);
    uIBehaviour->OnHide.Add(this, &UnparentEmojiRenderCamera::OnScreenHide);
    subscribed = true;
}

void UnparentEmojiRenderCamera::OnScreenShow() {
    if (GameC* game = GameC::Instance()) transform().SetParent(&game->transform(), true);
    // Set after the move, since keeping the world placement can change the local scale.
    transform().SetLocalScale(engine::Vector3(1));
    transform().SetPosition(offset);
    if (cam) cam->SetActive(true);
}

void UnparentEmojiRenderCamera::OnScreenHide() {
    if (cam) cam->SetActive(false);
}
