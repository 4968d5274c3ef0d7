#include "engine/physics/PhysicsWorld.h"

// [SECTION] construction and settings
// [SECTION] registration       colliders and bodies enter and leave the simulation
// [SECTION] bodies             building a non-kinematic body's compound
// The step and its notifications are in PhysicsWorldStep.cpp, line and overlap tests in PhysicsWorldQueries.cpp.

#include <cassert>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"
#include "engine/physics/BroadphaseSettings.h"
#include "engine/physics/PhysicsWorldLocal.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using physics_detail::BodyRecord;
using physics_detail::ColliderRecord;
using physics_detail::Decompose;
using physics_detail::FromBt;
using physics_detail::ToBt;
namespace pd = physics_detail;

namespace {

// Overwrites the first match with the last element and pops the end, so nothing shifts but the
// order changes: erasing 2 from {1, 2, 3, 4} leaves {1, 4, 3}. An absent value leaves the vector
// as it was.
template <class T>
void SwapErase(std::vector<T>& v, const T& value) {
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == value) {
            v[i] = v.back();
            v.pop_back();
            return;
        }
    }
}

// The scale is split off and dropped because the pose must be rigid: RebuildBody inverts it, and
// btTransform::inverse transposes the basis, which is right for a pure rotation only.
btTransform PoseOf(const Transform& t) {
    Vector3 position, scale;
    Quaternion rotation;
    Decompose(t.localToWorldMatrix(), position, rotation, scale);
    return ToBt(position, rotation);
}

// One bit per layer, so layer 3 gives 8. The & 31 keeps the shift within the word (33 wraps to
// layer 1's bit), and shifting an unsigned 1 lets layer 31 use the top bit.
int GroupOf(int layer) { return static_cast<int>(1u << (layer & 31)); }

}  // namespace

// ---- [SECTION] construction and settings ----

PhysicsWorld::PhysicsWorld(WorldBase& world) : impl_(std::make_unique<PhysicsWorldImpl>(world)) {}
// Defaulted here, where PhysicsWorldImpl is a complete type, as deleting it through the pointer
// requires.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float deltaTime) { impl_->Step(deltaTime); }

// Loads first, so that a read before the first step already gives the file's gravity.
Vector3 PhysicsWorld::gravity() const {
    impl_->LoadSettings();
    return FromBt(impl_->gravity);
}

// The file must be read before the new value is stored; otherwise the first load, coming later,
// would overwrite it with the file's gravity.
void PhysicsWorld::SetGravity(Vector3 g) {
    impl_->LoadSettings();
    impl_->gravity = ToBt(g);
    impl_->dynamics.setGravity(impl_->gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    impl_->LoadSettings();
    // Worth the early return: RefreshFilters takes every standalone collider in the world out and
    // back in, and queues every dynamic body for a rebuild.
    if (impl_->matrix.Ignored(a, b) == ignore) return;
    impl_->matrix.Ignore(a, b, ignore);
    impl_->RefreshFilters();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    impl_->LoadSettings();
    return impl_->matrix.Ignored(a, b);
}

const LayerCollisionMatrix& PhysicsWorld::layerCollisions() const {
    impl_->LoadSettings();
    return impl_->matrix;
}

void PhysicsWorld::SetBroadphaseGrid(int layer, float cellSize) {
    impl_->LoadSettings();
    if (layer < 0 || layer >= 32) return;
    const float cell = cellSize > 0 && std::isfinite(cellSize) ? cellSize : 0;
    if (impl_->broadphase.gridCell(layer) == cell) return;
    impl_->broadphase.SetGridCell(layer, cell);
    impl_->RefreshFilters();  // every collider re-enters, into the grid or the tree
}

float PhysicsWorld::broadphaseGrid(int layer) const {
    impl_->LoadSettings();
    return layer >= 0 && layer < 32 ? impl_->broadphase.gridCell(layer) : 0;
}

int PhysicsWorld::colliderCount() const { return impl_->registeredColliders; }
int PhysicsWorld::contactCount() const { return impl_->contactCount; }
int PhysicsWorld::pairRoom() const { return impl_->broadphase.PairRoom(); }

PhysicsWorldImpl::PhysicsWorldImpl(WorldBase& w) : world(w) {
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    // Standalone colliders sleep unless placed since the last step (PhysicsWorldImpl::awake); Bullet refreshes the
    // boxes of awake objects only.
    dynamics.setForceUpdateAllAabbs(false);
    dynamics.setGravity(gravity);
    watchBit = world.AddTransformWatcher(*this);
    // Room for a level's colliders from the start, so that warm frames whose count of live colliders reaches a new
    // high do not grow the lists.
    constexpr size_t kRoom = 2048;
    for (std::vector<int>* list : {&freeColliders, &freeBodies, &pendingColliders, &pendingBodies, &liveColliders,
                                   &liveBodies, &rebuildBodies, &awake, &refresh, &movedColliders, &movedBodies,
                                   &dynamicBodies, &kinematicSolids, &reparentScratch, &enterScratch}) {
        list->reserve(kRoom);
    }
    firstColliderOfObject.reserve(8 * kRoom);
    spareBodies.reserve(kRoom);
    colliderMoved.reserve(kRoom);
    nextOnObject.reserve(kRoom);
    colliderWake.reserve(kRoom);
    bodyMoveQueued.reserve(kRoom);
    pendingExits.reserve(kRoom);
    deliveries.reserve(kRoom);
    endedScratch.reserve(kRoom);
    exitScratch.reserve(kRoom);
    contacts.Reserve(kRoom, kRoom);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    world.RemoveTransformWatcher(watchBit);
    // Bullet must not outlive pointers into our records, and components that outlive us must stop calling in.
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderRecord* r = colliders[i];
        if (r->inWorld) dynamics.removeCollisionObject(r->object.get());
        r->inWorld = false;
        r->proxy = nullptr;
        if (r->mode != ColliderRecord::Mode::Free && r->collider) {
            r->collider->physics_ = nullptr;
            r->collider->slot_ = -1;
        }
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyRecord* b = bodies[i];
        if (b->inWorld) dynamics.removeRigidBody(b->rigid.get());
        b->inWorld = false;
        if (b->mode != BodyRecord::Mode::Free && b->body) {
            b->body->physics_ = nullptr;
            b->body->slot_ = -1;
        }
    }
}

void PhysicsWorldImpl::LoadSettings() {
    if (settingsLoaded) return;
    settingsLoaded = true;
    const std::string path = world.options().assetsDir + "/physics.json";
    std::ifstream in(path);
    if (!in) {
        Log::Info("Physics: no " + path + "; every layer meets every layer");
        return;
    }
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Physics: " + path + " is not a JSON object; using the default settings");
        return;
    }
    if (const auto g = j.find("gravity"); g != j.end()) {
        const auto part = [&](size_t i) { return (*g)[i].is_number() && std::fabs((*g)[i].get<double>()) <= 1e6; };
        if (g->is_array() && g->size() == 3 && part(0) && part(1) && part(2)) {
            gravity = btVector3((*g)[0].get<float>(), (*g)[1].get<float>(), (*g)[2].get<float>());
            dynamics.setGravity(gravity);
        } else {
            Log::Error("Physics: " + path + ": gravity must be a list of three numbers; keeping (0, -9.81, 0)");
        }
    }
    if (const auto pairs = j.find("ignoreLayerCollisions"); pairs != j.end()) {
        std::string error;
        if (!matrix.IgnorePairs(*pairs, world.layers, error)) Log::Error("Physics: " + path + ": " + error);
    }
    if (const auto grids = j.find("broadphaseGrids"); grids != j.end()) {
        std::string error;
        std::array<float, 32> gridCells{};
        if (!ReadBroadphaseGrids(*grids, world.layers, gridCells, error)) {
            Log::Error("Physics: " + path + ": " + error);
        } else {
            for (int layer = 0; layer < 32; ++layer) broadphase.SetGridCell(layer, gridCells[layer]);
        }
    }
    if (const auto room = j.find("pairRoom"); room != j.end()) {
        std::string error;
        int pairs = 0;
        if (!ReadPairRoom(*room, pairs, error)) {
            Log::Error("Physics: " + path + ": " + error);
        } else if (!broadphase.ReservePairs(pairs)) {
            Log::Warning("Physics: " + path + ": pairRoom comes after the first pairs; the pair array grows as needed");
        }
    }
    RefreshFilters();
}

void PhysicsWorldImpl::RefreshFilters() {
    // Bullet filters pairs when they form, so objects re-enter the broadphase with their new masks. Pairs that
    // still touch continue without a new notification; the tracker ends the ones now filtered out.
    for (int slot : liveColliders) {
        ColliderRecord& r = *colliders[slot];
        if (r.mode == ColliderRecord::Mode::Standalone && r.inWorld) {
            RemoveStandaloneFromWorld(r);
            AddStandaloneToWorld(r);
        }
    }
    // A dynamic body's group and mask are worked out from its children's layers in RebuildBody, so
    // it is enough to queue the rebuild.
    for (int slot : liveBodies) {
        if (bodies[slot]->mode == BodyRecord::Mode::Dynamic) QueueRebuild(slot);
    }
}

// ---- [SECTION] registration ----

void PhysicsWorldImpl::AddCollider(Collider& c) {
    assert(c.slot_ < 0 && "collider registered twice");
    int slot;
    if (!freeColliders.empty()) {
        slot = freeColliders.back();
        freeColliders.pop_back();
    } else {
        slot = colliders.Add();
        colliderMoved.push_back(0);
        nextOnObject.push_back(-1);
        colliderWake.push_back({});
    }
    ColliderRecord& r = *colliders[slot];
    r.collider = &c;
    r.ref = &c;
    r.mode = ColliderRecord::Mode::Pending;
    c.slot_ = slot;
    pendingColliders.push_back(slot);
}

void PhysicsWorldImpl::RemoveCollider(Collider& c) {
    const int slot = c.slot_;
    if (slot < 0) return;
    // Must come before the record is cleared: unregistering needs r.collider to unwatch the
    // transform and r.ref for the exits of contacts that end.
    UnregisterCollider(slot);
    ColliderRecord& r = *colliders[slot];
    r.mode = ColliderRecord::Mode::Free;
    r.collider = nullptr;
    r.ref.Reset();
    freeColliders.push_back(slot);
    c.slot_ = -1;
    c.physics_ = nullptr;
}

// A child's shape also feeds its body's inertia and sweep size, so the whole compound is rebuilt.
// A Pending collider needs no more than this, as RegisterCollider builds its shape from the
// current placement anyway.
void PhysicsWorldImpl::ColliderShapeChanged(Collider& c) {
    if (c.slot_ < 0) return;
    ColliderRecord& r = *colliders[c.slot_];
    r.dirty = true;
    if (r.mode == ColliderRecord::Mode::Standalone || r.mode == ColliderRecord::Mode::Child) MarkMoved(c.slot_);
    if (r.mode == ColliderRecord::Mode::Child) QueueRebuild(r.body);
}

void PhysicsWorldImpl::ColliderRebuild(Collider& c) {
    if (c.slot_ < 0) return;
    Requeue(c.slot_);
}

// Takes a collider out and sends it through registration again under the same slot, so that its
// body and its mode are chosen afresh. One that is already Pending just keeps its place in the
// queue.
void PhysicsWorldImpl::Requeue(int slot) {
    ColliderRecord& r = *colliders[slot];
    if (r.mode == ColliderRecord::Mode::Pending) return;
    UnregisterCollider(slot);
    r.mode = ColliderRecord::Mode::Pending;
    pendingColliders.push_back(slot);
}

void PhysicsWorldImpl::AddBody(RigidBody& b) {
    assert(b.slot_ < 0 && "rigid body registered twice");
    int slot;
    if (!freeBodies.empty()) {
        slot = freeBodies.back();
        freeBodies.pop_back();
    } else {
        slot = bodies.Add();
        bodyMoveQueued.push_back(0);
    }
    BodyRecord& r = *bodies[slot];
    r.body = &b;
    r.mode = BodyRecord::Mode::Pending;
    b.slot_ = slot;
    pendingBodies.push_back(slot);
}

void PhysicsWorldImpl::RemoveBody(RigidBody& b) {
    const int slot = b.slot_;
    if (slot < 0) return;
    // Done while r.body is still set, because a dynamic body's velocities are written back to the
    // component on the way out.
    UnregisterBody(slot);
    BodyRecord& r = *bodies[slot];
    r.mode = BodyRecord::Mode::Free;
    r.body = nullptr;
    freeBodies.push_back(slot);
    b.slot_ = -1;
    b.physics_ = nullptr;
}

void PhysicsWorldImpl::BodyChanged(RigidBody& b) {
    if (b.slot_ < 0) return;
    BodyRecord& r = *bodies[b.slot_];
    const bool wantDynamic = !b.isKinematic_;
    const bool isDynamic = r.mode == BodyRecord::Mode::Dynamic;
    if (r.mode == BodyRecord::Mode::Pending) return;  // registers with the new settings anyway
    if (wantDynamic != isDynamic) {
        // The kind decides how every collider of the body is simulated: all of them re-enter.
        const int slot = b.slot_;
        UnregisterBody(slot);
        // UnregisterBody leaves the record Free; it goes back to Pending under the same slot, so
        // the component's slot_ stays valid and the slot never reaches freeBodies.
        r.mode = BodyRecord::Mode::Pending;
        pendingBodies.push_back(slot);
        return;
    }
    if (isDynamic) QueueRebuild(b.slot_);  // mass, drag or gravity
}

// Null for a kinematic body and for a dynamic one that RebuildBody has not yet put into the world,
// so callers have to cope with null.
btRigidBody* PhysicsWorldImpl::DynamicBodyOf(const RigidBody& b) const {
    if (b.slot_ < 0) return nullptr;
    const BodyRecord& r = *bodies[b.slot_];
    return r.mode == BodyRecord::Mode::Dynamic && r.inWorld ? r.rigid.get() : nullptr;
}

// Climbs from the collider's own object towards the root and returns the first registered body, or
// -1. Inactive objects and Pending bodies are passed over, which is why Flush registers bodies
// before colliders.
int PhysicsWorldImpl::NearestBodySlot(const Collider& c) const {
    for (const SceneObject* o = &c.gameObject(); o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& component : o->components()) {
            const auto* body = dynamic_cast<const RigidBody*>(component.get());
            if (!body || body->slot_ < 0) continue;
            const BodyRecord& r = *bodies[body->slot_];
            if (r.mode == BodyRecord::Mode::Kinematic || r.mode == BodyRecord::Mode::Dynamic) return body->slot_;
        }
    }
    return -1;
}

// Hashes the addresses of the ancestors, nearest first and without the collider's own object. A
// different line of parents gives a different value, barring a collision; an object without a
// parent gives the start value.
uint64_t PhysicsWorldImpl::ChainOf(const Collider& c) {
    uint64_t h = 1469598103934665603ull;
    for (const SceneObject* o = c.gameObject().parent(); o; o = o->parent()) {
        h = (h ^ reinterpret_cast<uintptr_t>(o)) * 1099511628211ull;
    }
    return h;
}

void PhysicsWorldImpl::Flush() {
    // Registration takes the collision masks from the matrix, so the file has to be read before
    // anything is registered.
    LoadSettings();
    // Each phase feeds the ones after it: RegisterBody can requeue colliders, and both
    // registrations can queue rebuilds. Rebuilding last means a body that gains ten colliders in
    // one flush builds its compound once.
    while (!pendingBodies.empty() || !pendingColliders.empty() || !rebuildBodies.empty()) {
        // Bodies first, so the colliders enabled with them find them.
        for (size_t i = 0; i < pendingBodies.size(); ++i) RegisterBody(pendingBodies[i]);
        pendingBodies.clear();
        for (size_t i = 0; i < pendingColliders.size(); ++i) RegisterCollider(pendingColliders[i]);
        pendingColliders.clear();
        for (size_t i = 0; i < rebuildBodies.size(); ++i) RebuildBody(rebuildBodies[i]);
        rebuildBodies.clear();
    }
}

void PhysicsWorldImpl::RegisterCollider(int slot) {
    ColliderRecord& r = *colliders[slot];
    if (r.mode != ColliderRecord::Mode::Pending) return;  // removed again before the flush
    Collider& c = *r.collider;
    r.body = NearestBodySlot(c);
    r.chain = ChainOf(c);
    r.stamp = c.transform().changeStamp();
    r.dirty = false;
    const ColliderPlacement p = c.placement();
    r.shape.Build(p);
    r.liveIndex = static_cast<int>(liveColliders.size());
    liveColliders.push_back(slot);
    ++registeredColliders;
    Watch(slot);

    BodyRecord* body = r.body >= 0 ? bodies[r.body] : nullptr;
    if (body) body->colliders.push_back(slot);
    if (body && body->mode == BodyRecord::Mode::Dynamic && !c.isTrigger()) {
        r.mode = ColliderRecord::Mode::Child;
        body->children.push_back(slot);
        QueueRebuild(r.body);
        return;
    }

    r.mode = ColliderRecord::Mode::Standalone;
    r.info.kind = (c.isTrigger() ? pd::kTrigger : 0u) | (body ? pd::kHasBody : 0u);
    r.info.bodySlot = r.body;
    r.info.colliderSlot = slot;
    r.isStatic = body == nullptr;
    const bool needRigid = !c.isTrigger() && !r.isStatic;
    if (!r.object || r.objectIsRigid != needRigid) {
        if (needRigid) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, nullptr);
            r.object = std::make_unique<btRigidBody>(info);
        } else {
            r.object = std::make_unique<btCollisionObject>();
        }
        r.objectIsRigid = needRigid;
    }
    btCollisionObject& o = *r.object;
    o.setCollisionShape(r.shape.shape());
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Colliders of a non-kinematic body that are triggers follow its transform like kinematic ones.
    flags |= r.isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setUserPointer(&r.info);
    const btTransform pose = ToBt(p.centre, p.rotation);
    o.setWorldTransform(pose);
    DropPose(r);
    r.boxStep = r.handedStep = 0;  // placed here, not by the push: Bullet computes its box
    o.setInterpolationWorldTransform(pose);
    if (auto* rigid = btRigidBody::upcast(&o)) {
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
    AddStandaloneToWorld(r);
}

void PhysicsWorldImpl::AddStandaloneToWorld(ColliderRecord& r) {
    WritePose(r);  // the broadphase's entry reads it
    btCollisionObject& o = *r.object;
    const int layer = r.collider->gameObject().layer;
    const int group = GroupOf(layer);
    const int mask = static_cast<int>(matrix.MaskOf(layer).value);
    if (r.objectIsRigid) {
        dynamics.addRigidBody(static_cast<btRigidBody*>(&o), group, mask);
    } else {
        dynamics.addCollisionObject(&o, group, mask);
    }
    r.inWorld = true;
    r.proxy = o.getBroadphaseHandle();
    r.handedStep = 0;
    if (r.objectIsRigid) {
        r.solidIndex = static_cast<int>(kinematicSolids.size());
        kinematicSolids.push_back(r.info.colliderSlot);
        // A solid collider of a kinematic body stays awake: Bullet wakes a body resting on it only through an awake
        // kinematic contact, and a platform that sinks away from a sleeping crate would leave it floating.
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Never in an island nor a solver body (SolverIslands leaves plain objects alone): Bullet's marks for that.
        o.setIslandTag(-1);
        o.setCompanionId(-2);
        o.setHitFraction(1);
        // Awake for its first step, so that its pairs get contact points; asleep from then on until it moves.
        Wake(r, r.info.colliderSlot);
        refresh.push_back(r.info.colliderSlot);
    }
}

void PhysicsWorldImpl::RemoveStandaloneFromWorld(ColliderRecord& r) {
    dynamics.removeCollisionObject(r.object.get());
    r.inWorld = false;
    r.proxy = nullptr;
    if (r.solidIndex < 0) return;
    const int last = kinematicSolids.back();
    kinematicSolids[r.solidIndex] = last;
    colliders[last]->solidIndex = r.solidIndex;
    kinematicSolids.pop_back();
    r.solidIndex = -1;
}

void PhysicsWorldImpl::Wake(ColliderRecord& r, int slot) {
    // A trigger or a static collider; neither wakes what rests on it in Bullet, so sleeping loses nothing.
    WakeState& w = colliderWake[static_cast<size_t>(slot)];
    w.step = stepCount;
    if (w.awake) return;  // listed, so active since it was woken
    r.object->forceActivationState(ACTIVE_TAG);
    w.awake = 1;
    awake.push_back(slot);
}

// Runs along the chain of colliders on the moved object: firstColliderOfObject gives the head,
// nextOnObject the links, and -1 ends it. An object beyond the table never had a collider
// registered.
void PhysicsWorldImpl::OnTransformMoved(Transform& transform) {
    const uint32_t object = transform.gameObject().handle().slot;
    if (object >= firstColliderOfObject.size()) return;
    for (int slot = firstColliderOfObject[object]; slot >= 0; slot = nextOnObject[slot]) MarkMoved(slot);
}

// The flag keeps a slot from being listed twice, however often its object moves before the list is
// worked off.
void PhysicsWorldImpl::MarkMoved(int slot) {
    if (colliderMoved[slot]) return;
    colliderMoved[slot] = 1;
    movedColliders.push_back(slot);
}

void PhysicsWorldImpl::Watch(int slot) {
    ColliderRecord& r = *colliders[slot];
    Transform& t = r.collider->transform();
    r.objectSlot = t.gameObject().handle().slot;
    if (r.objectSlot >= firstColliderOfObject.size()) firstColliderOfObject.resize(r.objectSlot + 1, -1);
    // The new collider goes to the head of the chain. With slot 4 and then slot 9 on object 2,
    // firstColliderOfObject[2] is 9, nextOnObject[9] is 4 and nextOnObject[4] is -1.
    nextOnObject[slot] = firstColliderOfObject[r.objectSlot];
    firstColliderOfObject[r.objectSlot] = slot;
    if (watchBit < 0) return;
    t.SetWatched(watchBit, true);
    // A move reaches a watched transform only while its matrix is clean (a dirty one has heard already).
    (void)t.localToWorldMatrix();
}

void PhysicsWorldImpl::Unwatch(int slot) {
    ColliderRecord& r = *colliders[slot];
    // Holds the address of the link, not the slot, so that cutting out the head or a middle entry
    // is the same write. With the chain 9, 4, removing 4 sets nextOnObject[9] to -1.
    int* link = &firstColliderOfObject[r.objectSlot];
    while (*link >= 0 && *link != slot) link = &nextOnObject[*link];
    if (*link == slot) *link = nextOnObject[slot];
    nextOnObject[slot] = -1;
    // The transform stays watched while another collider remains on the same object.
    if (watchBit >= 0 && firstColliderOfObject[r.objectSlot] < 0) r.collider->transform().SetWatched(watchBit, false);
}

void PhysicsWorldImpl::QueueMove(RigidBody& b) {
    if (b.slot_ < 0) return;
    // The flag in its own dense list: a horde's every move would otherwise read a body record each.
    uint8_t& queued = bodyMoveQueued[static_cast<size_t>(b.slot_)];
    if (queued) return;
    queued = 1;
    movedBodies.push_back(b.slot_);
}

void PhysicsWorldImpl::SleepStill() {
    // Before the step: what was awake for the last step and has not been placed since goes to sleep. Between steps
    // nothing reads the activation, so this is the same as sleeping right after the last step.
    size_t kept = 0;
    for (size_t i = 0; i < awake.size(); ++i) {
        const int slot = awake[i];
        WakeState& w = colliderWake[static_cast<size_t>(slot)];
        if (!w.awake) continue;
        if (w.step == stepCount) {
            awake[kept++] = slot;
            continue;
        }
        w.awake = 0;
        ColliderRecord& r = *colliders[slot];
        WritePose(r);  // kept back only while awake
        if (r.inWorld && r.mode == ColliderRecord::Mode::Standalone && !r.objectIsRigid) {
            r.object->forceActivationState(ISLAND_SLEEPING);
        }
    }
    awake.resize(kept);
}

void PhysicsWorldImpl::UnregisterCollider(int slot) {
    ColliderRecord& r = *colliders[slot];
    switch (r.mode) {
        case ColliderRecord::Mode::Free: return;
        case ColliderRecord::Mode::Pending:
            SwapErase(pendingColliders, slot);
            return;
        case ColliderRecord::Mode::Standalone:
            if (r.inWorld) RemoveStandaloneFromWorld(r);
            break;
        case ColliderRecord::Mode::Child: {
            BodyRecord& body = *bodies[r.body];
            body.children.SwapErase(slot);
            // The compound points at this record's shape: take it out now, not at the next flush.
            if (body.compound) body.compound->removeChildShape(r.shape.shape());
            QueueRebuild(r.body);
            break;
        }
    }
    Unwatch(slot);
    // Keep the live list dense: move the last entry into this one's place.
    const int last = liveColliders.back();
    liveColliders[r.liveIndex] = last;
    colliders[last]->liveIndex = r.liveIndex;
    liveColliders.pop_back();
    r.liveIndex = -1;
    --registeredColliders;

    endedScratch.clear();
    contacts.Remove(static_cast<uint32_t>(slot), endedScratch);
    for (const ContactTracker::Pair& p : endedScratch) {
        const uint32_t other = p.a == static_cast<uint32_t>(slot) ? p.b : p.a;
        pendingExits.push_back({r.ref, colliders[other]->ref, BodyOfSlot(static_cast<uint32_t>(slot)),
                                BodyOfSlot(other), p.solid});
    }
    if (r.body >= 0) bodies[r.body]->colliders.SwapErase(slot);
    r.body = -1;
    r.childIndex = -1;
}

void PhysicsWorldImpl::RegisterBody(int slot) {
    BodyRecord& r = *bodies[slot];
    // Skips a record that is no longer waiting, just as RegisterCollider does.
    if (r.mode != BodyRecord::Mode::Pending) return;
    RigidBody& b = *r.body;
    r.mode = b.isKinematic_ ? BodyRecord::Mode::Kinematic : BodyRecord::Mode::Dynamic;
    r.info.kind = pd::kHasBody | (b.isKinematic_ ? 0u : pd::kDynamic);
    r.info.bodySlot = slot;
    r.info.colliderSlot = -1;
    r.stamp = b.transform().changeStamp();
    r.liveIndex = static_cast<int>(liveBodies.size());
    liveBodies.push_back(slot);
    // Written as !(mass > 0) so that NaN fails as well; isfinite catches infinity. So -2, 0, NaN
    // and infinity all become 1, before RebuildBody uses the value.
    if (!(b.mass_ > 0) || !std::isfinite(b.mass_)) {
        Log::Warning("Physics: a rigid body's mass must be above 0; using 1", &b);
        b.mass_ = 1;
    }
    if (r.mode == BodyRecord::Mode::Dynamic) {
        // The Bullet body is not made here but by RebuildBody, which Flush runs after the
        // colliders have joined.
        QueueRebuild(slot);
        r.dynamicIndex = static_cast<int>(dynamicBodies.size());
        dynamicBodies.push_back(slot);
    }
    // UnregisterBody clears moveQueued, so a target that is still set has to be queued again when
    // the body returns.
    if (b.hasMovePosition_ || b.hasMoveRotation_) QueueMove(b);

    // Colliders already in the simulation below this body (enabled before it) now belong to it.
    subtreeScratch.clear();
    b.gameObject().GetComponentsInChildren<Collider>(subtreeScratch);
    for (Collider* c : subtreeScratch) {
        if (c->slot_ < 0) continue;
        const ColliderRecord& cr = *colliders[c->slot_];
        // A Pending collider looks for its body itself when its turn comes later in the flush.
        if (cr.mode == ColliderRecord::Mode::Pending || cr.body == slot) continue;
        // A nearer body keeps its colliders: with body A on the root and body B on its child,
        // registering A leaves a collider below B with B.
        if (NearestBodySlot(*c) == slot) Requeue(c->slot_);
    }
}

void PhysicsWorldImpl::UnregisterBody(int slot) {
    BodyRecord& r = *bodies[slot];
    if (r.mode == BodyRecord::Mode::Free) return;
    if (r.mode == BodyRecord::Mode::Pending) {
        SwapErase(pendingBodies, slot);
        return;
    }
    RigidBody& b = *r.body;
    if (r.mode == BodyRecord::Mode::Dynamic && r.inWorld) {
        b.velocity_ = FromBt(r.rigid->getLinearVelocity());
        b.angularVelocity_ = FromBt(r.rigid->getAngularVelocity());
        dynamics.removeRigidBody(r.rigid.get());
    }
    r.inWorld = false;
    // Its colliders fall to the next body up, or become static.
    while (!r.colliders.empty()) Requeue(r.colliders.back());
    r.children.clear();
    SwapErase(rebuildBodies, slot);
    r.rebuild = false;
    if (r.compound) {
        for (int i = r.compound->getNumChildShapes() - 1; i >= 0; --i) r.compound->removeChildShapeByIndex(i);
    }
    if (r.rigid) spareBodies.push_back({std::move(r.compound), std::move(r.rigid)});
    if (r.dynamicIndex >= 0) {
        const int lastDynamic = dynamicBodies.back();
        dynamicBodies[r.dynamicIndex] = lastDynamic;
        bodies[lastDynamic]->dynamicIndex = r.dynamicIndex;
        dynamicBodies.pop_back();
        r.dynamicIndex = -1;
    }
    bodyMoveQueued[static_cast<size_t>(slot)] = 0;  // a stale entry in movedBodies is skipped
    const int last = liveBodies.back();
    liveBodies[r.liveIndex] = last;
    bodies[last]->liveIndex = r.liveIndex;
    liveBodies.pop_back();
    r.liveIndex = -1;
    r.mode = BodyRecord::Mode::Free;
}

// Accepts -1 for a collider without a body. The flag merges any number of changes before the next
// flush into one rebuild.
void PhysicsWorldImpl::QueueRebuild(int bodySlot) {
    if (bodySlot < 0) return;
    BodyRecord& r = *bodies[bodySlot];
    if (r.rebuild) return;
    r.rebuild = true;
    rebuildBodies.push_back(bodySlot);
}

// ---- [SECTION] bodies ----

void PhysicsWorldImpl::RebuildBody(int slot) {
    BodyRecord& r = *bodies[slot];
    r.rebuild = false;
    if (r.mode != BodyRecord::Mode::Dynamic) return;
    RigidBody& b = *r.body;
    if (!r.rigid && !spareBodies.empty()) {
        r.compound = std::move(spareBodies.back().compound);
        r.rigid = std::move(spareBodies.back().rigid);
        spareBodies.pop_back();
    }
    if (!r.compound) r.compound = std::make_unique<btCompoundShape>(false);  // few children: no tree needed
    if (!r.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, r.compound.get());
        r.rigid = std::make_unique<btRigidBody>(info);
    }
    btRigidBody& rigid = *r.rigid;
    if (r.inWorld) {
        b.velocity_ = FromBt(rigid.getLinearVelocity());
        b.angularVelocity_ = FromBt(rigid.getAngularVelocity());
        dynamics.removeRigidBody(&rigid);
        r.inWorld = false;
    }

    btCompoundShape& compound = *r.compound;
    for (int i = compound.getNumChildShapes() - 1; i >= 0; --i) compound.removeChildShapeByIndex(i);
    const btTransform pose = PoseOf(b.transform());
    const btTransform toLocal = pose.inverse();
    uint32_t group = 0;
    uint32_t mask = 0;
    float smallest = 1e30f;
    for (size_t i = 0; i < r.children.size(); ++i) {
        ColliderRecord& child = *colliders[r.children[i]];
        const ColliderPlacement p = child.collider->placement();
        if (!child.shape.Matches(p)) child.shape.Build(p);
        child.childIndex = static_cast<int>(i);
        child.stamp = child.collider->transform().changeStamp();
        child.dirty = false;
        compound.addChildShape(toLocal * ToBt(p.centre, p.rotation), child.shape.shape());
        const int layer = child.collider->gameObject().layer;
        group |= 1u << (layer & 31);
        mask |= matrix.MaskOf(layer).value;
        const float size = p.shape == ColliderShape::Box ? std::min({p.halfExtents.x, p.halfExtents.y, p.halfExtents.z})
                                                          : p.radius;
        smallest = std::min(smallest, size);
    }
    if (r.children.empty()) {
        group = 1u << (b.gameObject().layer & 31);
        mask = matrix.MaskOf(b.gameObject().layer).value;
    }

    btVector3 inertia(0, 0, 0);
    if (!r.children.empty()) compound.calculateLocalInertia(b.mass_, inertia);
    // A body without solid colliders still falls; give it the inertia of a small sphere so it can turn.
    if (inertia.isZero()) inertia = btVector3(1, 1, 1) * (0.4f * b.mass_ * 0.25f);
    rigid.setCollisionShape(&compound);
    rigid.setMassProps(b.mass_, inertia);
    rigid.updateInertiaTensor();
    rigid.setDamping(1 - std::exp(-b.drag_), 1 - std::exp(-b.angularDrag_));
    rigid.setFlags(b.useGravity_ ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    rigid.setLinearVelocity(ToBt(b.velocity_));
    rigid.setAngularVelocity(ToBt(b.angularVelocity_));
    rigid.setUserPointer(&r.info);
    if (smallest < 1e30f) {
        // Sweep small fast pieces so an explosion cannot shoot them through the ground.
        rigid.setCcdMotionThreshold(smallest);
        rigid.setCcdSweptSphereRadius(0.8f * smallest);
    } else {
        // Nothing solid to sweep; a body that held solid pieces before would keep its sweep.
        rigid.setCcdMotionThreshold(0);
        rigid.setCcdSweptSphereRadius(0);
    }
    dynamics.addRigidBody(&rigid, static_cast<int>(group), static_cast<int>(mask));
    if (!b.useGravity_) rigid.setGravity(btVector3(0, 0, 0));
    rigid.activate(true);
    r.inWorld = true;
    r.stamp = b.transform().changeStamp();
}

}  // namespace engine
