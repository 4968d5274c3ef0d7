/*
 * While isGet is false, validation overwrites the collider reference with the object's own;
 * afterwards, assigned values stay untouched.
 */
#include "toolkit/ColliderBoundsGizmo.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ColliderBoundsGizmo)

void ColliderBoundsGizmo::Describe(engine::Fields& f) { f("objCollider", objCollider)("isGet", isGet); }

void ColliderBoundsGizmo::OnValidate() {
    if (isGet) return;
    objCollider = GetComponent<engine::Collider>();
    isGet = true;
}
