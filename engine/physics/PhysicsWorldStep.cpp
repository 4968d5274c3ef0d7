// PhysicsWorld: the step (placements in, simulate, placements out) and the contact notifications it sends.

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/core/WorldBase.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldLocal.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using physics_detail::BodyRecord;
using physics_detail::ColliderRecord;
using physics_detail::Decompose;
using physics_detail::Delivery;
using physics_detail::FromBt;
using physics_detail::InfoOf;
using physics_detail::ToBt;
namespace pd = physics_detail;

namespace {

// A solid contact counts from a little before the shapes meet, so a body resting on the ground does not flicker
// between touching and not from one step to the next.
constexpr float kSolidTouchDistance = 0.01f;
// Large frames are split so fast debris does not pass through the ground.
constexpr float kSubstepsPerSecond = 60.0f;
constexpr int kMaxSubsteps = 8;
// How many list entries ahead the placement push asks for the memory it will read.
constexpr size_t kAhead = 8;

// A shape's box at its object's pose widened by the contact threshold, as Bullet's refresh makes it.
void RefreshBox(const pd::ShapeStorage& shape, const btTransform& pose, btVector3& min, btVector3& max) {
    shape.Aabb(pose, min, max);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
}

// Bullet's test for a box too large to move (it then takes the object out of the simulation): such a box goes
// Bullet's way.
bool MovableBox(const ColliderRecord& r) { return r.isStatic || (r.boxMax - r.boxMin).length2() < btScalar(1e12); }

#ifndef NDEBUG
bool SameBits(const btVector3& a, const btVector3& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
    }
    return true;
}
#endif

btTransform PoseOf(const Transform& t) {
    Vector3 position, scale;
    Quaternion rotation;
    Decompose(t.localToWorldMatrix(), position, rotation, scale);
    return ToBt(position, rotation);
}

}  // namespace

void PhysicsWorldImpl::Step(float dt) {
    if (!(dt > 0)) return;  // time scale 0: nothing moves, nothing is reported
    Flush();
    PushPlacements(dt);
    SleepStill();
    const int substeps = std::clamp(static_cast<int>(std::ceil(dt * kSubstepsPerSecond - 0.01f)), 1, kMaxSubsteps);
    const float h = dt / static_cast<float>(substeps);
    // maxSubSteps 0: exactly one internal step of h each, no interpolation remainder carried between frames.
    for (int i = 0; i < substeps; ++i) dynamics.stepSimulation(h, 0);
    refresh.clear();
    ++stepCount;  // what was woken for this step sleeps at the next unless placed again
    PullDynamicBodies();
    GatherContacts();
    Deliver();
}

// ---- Bullet's per-step walks ----

#ifndef NDEBUG
bool pd::SteppedWorld::SameBox(const btCollisionObject& o, const btTransform& pose, const btVector3& min,
                               const btVector3& max) {
    btVector3 bulletMin, bulletMax;
    o.getCollisionShape()->getAabb(pose, bulletMin, bulletMax);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    bulletMin -= threshold;
    bulletMax += threshold;
    return SameBits(min, bulletMin) && SameBits(max, bulletMax);
}
#endif

void pd::SteppedWorld::updateAabbs() {
    // Every other object is a trigger or static collider that sleeps, its box unchanged since it last moved, or
    // one whose box this step's push has handed to the broadphase already. As Bullet's walk: only awake objects
    // are refreshed.
    marks_.Fit(m_collisionObjects);
    if (slotAtIndex_.size() < static_cast<size_t>(m_collisionObjects.size())) slotAtIndex_.resize(m_collisionObjects.size(), -1);
    const auto mark = [&](const btCollisionObject& o, int slot) {
        marks_.Mark(o);
        slotAtIndex_[o.getWorldArrayIndex()] = slot;
    };
    const uint32_t pushed = owner_.stepCount + 1;
    const std::vector<int>& refresh = owner_.refresh;
    for (size_t i = 0; i < refresh.size(); ++i) {
        if (i + kAhead < refresh.size()) __builtin_prefetch(owner_.colliders[refresh[i + kAhead]]);
        if (i + kAhead / 2 < refresh.size()) {
            if (const btCollisionObject* ahead = owner_.colliders[refresh[i + kAhead / 2]]->object.get()) {
                __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 192);  // activation and array index
            }
        }
        const ColliderRecord& r = *owner_.colliders[refresh[i]];
        if (r.handedStep == pushed) continue;  // its box is in the broadphase already
        if (owner_.colliderWake[static_cast<size_t>(refresh[i])].awake && r.inWorld && r.mode == ColliderRecord::Mode::Standalone && r.object->isActive()) {
            mark(*r.object, refresh[i]);
        }
    }
    for (int slot : owner_.kinematicSolids) {
        const btCollisionObject& o = *owner_.colliders[slot]->object;
        if (o.isActive()) mark(o, slot);
    }
    for (int slot : owner_.dynamicBodies) {
        const BodyRecord& b = *owner_.bodies[slot];
        if (b.inWorld && b.rigid->isActive()) mark(*b.rigid, -1);
    }
    // In Bullet's order, so the broadphase queues the same moves in the same order as from a walk over all. A
    // collider placed by this step's push hands over the box computed then; the rest go Bullet's way.
    btBroadphaseInterface& broadphase = *getBroadphase();
    marks_.Walk(m_collisionObjects, [&](int index, btCollisionObject& o) {
        const int slot = slotAtIndex_[index];
        if (slot >= 0) {
            const ColliderRecord& r = *owner_.colliders[slot];
            if (r.boxStep == pushed && MovableBox(r)) {
                assert(SameBox(o, r.posePending ? ToBt(r.poseCentre, r.poseRotation) : o.getWorldTransform(), r.boxMin,
                               r.boxMax) &&
                       "the pushed box is the one Bullet would compute");
                broadphase.setAabb(o.getBroadphaseHandle(), r.boxMin, r.boxMax, m_dispatcher1);
                return;
            }
            owner_.WritePose(*owner_.colliders[slot]);  // Bullet's refresh reads the object's pose
        }
        updateSingleAabb(&o);
    });
}

void pd::SteppedWorld::performDiscreteCollisionDetection() {
    updateAabbs();
    computeOverlappingPairs();
    btOverlappingPairCache& pairs = *getBroadphase()->getOverlappingPairCache();
    owner_.WritePairedPoses(pairs);
    if (btDispatcher* dispatcher = getDispatcher()) {
        dispatcher->dispatchAllCollisionPairs(&pairs, getDispatchInfo(), dispatcher);
    }
}

void pd::SteppedWorld::saveKinematicState(btScalar timeStep) {
    // The only kinematic solver bodies we give Bullet; they never sleep.
    for (int slot : owner_.kinematicSolids) {
        auto* rigid = static_cast<btRigidBody*>(owner_.colliders[slot]->object.get());
        if (rigid->getActivationState() != ISLAND_SLEEPING && rigid->isKinematicObject()) rigid->saveKinematicState(timeStep);
    }
}

template <class Visit>
void pd::SolverIslands::ForSolverBodies(btCollisionWorld& world, Visit&& visit) {
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    marks_.Fit(objects);
    owner_.ForEachSolverBody([&](const btCollisionObject& o) { marks_.Mark(o); });
    marks_.Walk(objects, visit);
}

void pd::SolverIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    // As Bullet's: non-kinematic bodies numbered in object order, every solver body's marks reset.
    int next = 0;
    ForSolverBodies(*world, [&](int, btCollisionObject& o) {
        if (!o.isStaticOrKinematicObject()) o.setIslandTag(next++);
        o.setCompanionId(-1);
        o.setHitFraction(1);
    });
    initUnionFind(next);
    findUnions(dispatcher, world);
}

void pd::SolverIslands::storeIslandActivationState(btCollisionWorld* world) {
    int next = 0;
    ForSolverBodies(*world, [&](int index, btCollisionObject& o) {
        if (!o.isStaticOrKinematicObject()) {
            o.setIslandTag(getUnionFind().find(next));
            getUnionFind().getElement(next).m_sz = index;  // where buildIslands finds the object
            o.setCompanionId(-1);
            ++next;
        } else {
            o.setIslandTag(-1);
            o.setCompanionId(-2);
        }
    });
}

// ---- placements in ----

void PhysicsWorldImpl::PushPlacements(float dt) {
    // Moves asked for with MovePosition / MoveRotation; the transforms they set tell the moved-collider list.
    // A horde's records, components and transforms lie all over memory: each is asked for a few entries ahead.
    for (size_t i = 0; i < movedBodies.size(); ++i) {
        const size_t bodyMoves = movedBodies.size();
        if (i + kAhead < bodyMoves) __builtin_prefetch(bodies[movedBodies[i + kAhead]]);
        if (i + kAhead / 2 < bodyMoves) {
            if (const RigidBody* ahead = bodies[movedBodies[i + kAhead / 2]]->body) __builtin_prefetch(ahead);
        }
        if (i + 2 < bodyMoves) {
            if (const RigidBody* ahead = bodies[movedBodies[i + 2]]->body) __builtin_prefetch(&ahead->transform());
        }
        uint8_t& queued = bodyMoveQueued[static_cast<size_t>(movedBodies[i])];
        if (!queued) continue;  // listed twice
        queued = 0;
        BodyRecord& b = *bodies[movedBodies[i]];
        if (b.mode != BodyRecord::Mode::Kinematic && b.mode != BodyRecord::Mode::Dynamic) continue;
        RigidBody& body = *b.body;
        if (!body.hasMovePosition_ && !body.hasMoveRotation_) continue;
        Transform& t = body.transform();
        if (body.hasMovePosition_ && body.hasMoveRotation_) t.SetPositionAndRotation(body.movePosition_, body.moveRotation_);
        else if (body.hasMovePosition_) t.SetPosition(body.movePosition_);
        else t.SetRotation(body.moveRotation_);
        body.hasMovePosition_ = body.hasMoveRotation_ = false;
    }
    movedBodies.clear();

    for (size_t i = 0; i < dynamicBodies.size(); ++i) {
        BodyRecord& b = *bodies[dynamicBodies[i]];
        RigidBody& body = *b.body;
        Transform& t = body.transform();
        if (!b.inWorld) continue;
        btRigidBody& rigid = *b.rigid;
        if (t.changeStamp() != b.stamp) {
            // Placed by code (or by a moving parent): teleport, keeping the velocity.
            const btTransform pose = PoseOf(t);
            rigid.setWorldTransform(pose);
            rigid.setInterpolationWorldTransform(pose);
            rigid.activate(true);
            b.stamp = t.changeStamp();
            PushChildren(b);
        } else if (rigid.isActive()) {
            PushChildren(b);
        }
        const Vector3 impulse = body.pendingImpulse_ + body.pendingForce_ * dt;
        const Vector3 angular = body.pendingAngularImpulse_ + body.pendingTorque_ * dt;
        if (impulse != Vector3(0) || angular != Vector3(0)) {
            rigid.activate(true);  // a sleeping body ignores impulses
            rigid.applyCentralImpulse(ToBt(impulse));
            rigid.applyTorqueImpulse(ToBt(angular));
        }
        body.pendingForce_ = body.pendingTorque_ = body.pendingImpulse_ = body.pendingAngularImpulse_ = Vector3(0);
    }

    // Only the colliders whose transforms (or an ancestor's) moved, or whose shapes changed, since the last step.
    reparentScratch.clear();
    for (size_t i = 0; i < movedColliders.size(); ++i) {
        const size_t colliderMoves = movedColliders.size();
        if (i + kAhead < colliderMoves) {
            const ColliderRecord* ahead = colliders[movedColliders[i + kAhead]];
            __builtin_prefetch(ahead);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 128);
        }
        if (i + kAhead / 2 < colliderMoves) {
            const ColliderRecord& ahead = *colliders[movedColliders[i + kAhead / 2]];
            if (ahead.collider) __builtin_prefetch(ahead.collider);
            if (ahead.object) __builtin_prefetch(ahead.object.get());
        }
        if (i + 2 < colliderMoves) {
            const ColliderRecord& ahead = *colliders[movedColliders[i + 2]];
            if (ahead.collider) __builtin_prefetch(&ahead.collider->transform());
            if (ahead.proxy) __builtin_prefetch(ahead.proxy);
        }
        if (i + 1 < colliderMoves) {
            if (const btBroadphaseProxy* ahead = colliders[movedColliders[i + 1]]->proxy) broadphase.PrefetchMargins(ahead);
        }
        const int slot = movedColliders[i];
        colliderMoved[slot] = 0;
        ColliderRecord& r = *colliders[slot];
        if (r.mode != ColliderRecord::Mode::Standalone && r.mode != ColliderRecord::Mode::Child) continue;
        const uint32_t stamp = r.collider->transform().changeStamp();
        if (stamp == r.stamp && !r.dirty) continue;
        if (ChainOf(*r.collider) != r.chain) {
            reparentScratch.push_back(slot);
            continue;
        }
        if (r.mode == ColliderRecord::Mode::Standalone) PushStandalone(r);
        r.stamp = stamp;
    }
    movedColliders.clear();
    for (int slot : reparentScratch) {
        ColliderRecord& r = *colliders[slot];
        if (NearestBodySlot(*r.collider) != r.body) {
            Requeue(slot);  // moved under another body (or out from under one)
        } else {
            r.chain = ChainOf(*r.collider);
            if (r.mode == ColliderRecord::Mode::Standalone) PushStandalone(r);
            else QueueRebuild(r.body);
            r.stamp = r.collider->transform().changeStamp();
        }
    }
    if (!reparentScratch.empty()) Flush();
}

void PhysicsWorldImpl::PushStandalone(ColliderRecord& r) {
    const ColliderPlacement p = r.collider->placement();
    btCollisionObject& o = *r.object;
    if (!r.shape.Matches(p)) {
        r.shape.Build(p);  // same storage, so Bullet's pointer stays valid
        o.setCollisionShape(r.shape.shape());
    }
    const btTransform pose = ToBt(p.centre, p.rotation);
    RefreshBox(r.shape, pose, r.boxMin, r.boxMax);
    r.boxStep = stepCount + 1;
    r.dirty = false;
    if (r.objectIsRigid) {
        o.setWorldTransform(pose);  // a solver body: Bullet reads it all through the step
        return;
    }
    KeepPose(r, p.centre, p.rotation);
    // Awake for the coming step: Bullet tests its pairs.
    Wake(r, r.info.colliderSlot);
    // Most steps a mover's box stays inside the margins its pairs were found with: the broadphase takes it now,
    // with the record at hand, and the refresh in Bullet's order skips it, reading neither the object nor the
    // record again. A box that left its margins changes pairs, and a box too large to move is Bullet's to handle:
    // both wait for that refresh.
    if (r.proxy && MovableBox(r) && broadphase.MoveWithinMargins(r.proxy, r.boxMin, r.boxMax)) {
        assert(pd::SteppedWorld::SameBox(o, pose, r.boxMin, r.boxMax) && "the pushed box is the one Bullet would compute");
        r.handedStep = r.boxStep;
    } else {
        refresh.push_back(r.info.colliderSlot);
    }
}

void PhysicsWorldImpl::PushChildren(BodyRecord& b) {
    // The compound holds each solid collider relative to the body; refit the ones that moved or changed size.
    if (b.children.empty()) return;
    const btTransform toLocal = b.rigid->getWorldTransform().inverse();
    bool changed = false;
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderRecord& child = *colliders[b.children[i]];
        const ColliderPlacement p = child.collider->placement();
        if (!child.shape.Matches(p)) {
            child.shape.Build(p);
            b.compound->updateChildTransform(child.childIndex, b.compound->getChildTransform(child.childIndex), false);
            changed = true;
        }
        const btTransform local = toLocal * ToBt(p.centre, p.rotation);
        const btTransform& old = b.compound->getChildTransform(child.childIndex);
        if (!(local.getOrigin() - old.getOrigin()).fuzzyZero() ||
            std::abs(local.getRotation().dot(old.getRotation())) < 1 - 1e-6f) {
            b.compound->updateChildTransform(child.childIndex, local, false);
            changed = true;
        }
        child.dirty = false;
    }
    if (changed) b.compound->recalculateLocalAabb();
}

void PhysicsWorldImpl::PrepareQuery(uint32_t layers) {
    Flush();
    if (pendingPoses == 0 || (pendingGroups & layers) == 0) return;  // a frame's later queries, or other layers
    uint32_t kept = 0;
    for (int slot : awake) {
        ColliderRecord& r = *colliders[slot];
        if (!r.posePending) continue;
        const uint32_t group = QueryGroupOf(r);
        if (group & layers) WritePose(r);
        else kept |= group;
    }
    pendingGroups = kept;
    assert((pendingPoses == 0) == (kept == 0) && "every pose kept back is of an awake collider");
}

void PhysicsWorldImpl::WritePairedPoses(btOverlappingPairCache& pairs) {
    if (pendingPoses == 0) return;
    const btBroadphasePairArray& array = pairs.getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) {
        for (const btBroadphaseProxy* proxy : {array[i].m_pProxy0, array[i].m_pProxy1}) {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* info = static_cast<const pd::ProxyInfo*>(o->getUserPointer());
            if (info && info->colliderSlot >= 0) WritePose(*colliders[info->colliderSlot]);
        }
    }
}

// ---- placements out ----

void PhysicsWorldImpl::PullDynamicBodies() {
    for (size_t i = 0; i < dynamicBodies.size(); ++i) {
        BodyRecord& b = *bodies[dynamicBodies[i]];
        if (!b.inWorld || !b.rigid->isActive()) continue;
        const btTransform& pose = b.rigid->getWorldTransform();
        Transform& t = b.body->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), glm::normalize(FromBt(pose.getRotation())));
        b.stamp = t.changeStamp();
    }
}

// ---- contacts ----

int PhysicsWorldImpl::ColliderSlotOf(const btCollisionObject* o, int childIndex) const {
    const pd::ProxyInfo* info = static_cast<const pd::ProxyInfo*>(o->getUserPointer());
    if (!info) return -1;
    if (info->colliderSlot >= 0) return info->colliderSlot;
    if (info->bodySlot < 0) return -1;
    const BodyRecord& b = *bodies[info->bodySlot];
    if (childIndex < 0 || childIndex >= static_cast<int>(b.children.size())) return -1;
    return b.children[childIndex];
}

Collider* PhysicsWorldImpl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    const int slot = ColliderSlotOf(o, childIndex);
    return slot >= 0 ? colliders[slot]->collider : nullptr;
}

void PhysicsWorldImpl::GatherContacts() {
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const pd::ProxyInfo& a = InfoOf(m->getBody0());
        const pd::ProxyInfo& b = InfoOf(m->getBody1());
        const bool trigger = ((a.kind | b.kind) & pd::kTrigger) != 0;
        // A manifold appears as soon as the bounds overlap; only points at or inside the surfaces count.
        const float touch = trigger ? 0.0f : kSolidTouchDistance;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > touch) continue;
            // Compound children are named by the points' child indices (all points of a manifold share them).
            const int sa = ColliderSlotOf(m->getBody0(), pt.m_index0);
            const int sb = ColliderSlotOf(m->getBody1(), pt.m_index1);
            if (sa >= 0 && sb >= 0 && sa != sb) {
                contacts.Add(static_cast<uint32_t>(sa), static_cast<uint32_t>(sb), !trigger);
            }
            break;
        }
    }
}

void PhysicsWorldImpl::Deliver() {
    contacts.Finish(enterScratch, exitScratch);
    contactCount = static_cast<int>(contacts.pairs().size());

    // Resolve everything first: handlers may enable, disable or move colliders while we deliver.
    deliveries.clear();
    for (const pd::PendingExit& e : pendingExits) {
        if (!e.solid) deliveries.push_back({Delivery::Kind::TriggerExit, e.a, e.b, e.aBody, e.bBody, -1});
    }
    pendingExits.clear();
    const auto add = [&](Delivery::Kind kind, const ContactTracker::Pair& p, int index) {
        deliveries.push_back({kind, colliders[p.a]->ref, colliders[p.b]->ref, BodyOfSlot(p.a), BodyOfSlot(p.b), index});
    };
    for (const ContactTracker::Pair& p : exitScratch) {
        if (!p.solid) add(Delivery::Kind::TriggerExit, p, -1);
    }
    for (int index : enterScratch) {
        const ContactTracker::Pair& p = contacts.pairs()[index];
        add(p.solid ? Delivery::Kind::CollisionEnter : Delivery::Kind::TriggerEnter, p, index);
    }

    for (size_t i = 0; i < deliveries.size(); ++i) {
        const Delivery d = deliveries[i];
        Collider* a = d.a.Get();
        Collider* b = d.b.Get();
        if (!a || !b) continue;  // destroyed: nothing left to name
        if (d.pairIndex >= 0) {
            // A collider that left during an earlier notification of this step does not enter any more.
            if (contacts.pairs()[d.pairIndex].dead) continue;
            contacts.MarkEntered(d.pairIndex);
        }
        DeliverTo(*a, d.aBody.Get(), *b, d.kind);
        DeliverTo(*b, d.bBody.Get(), *a, d.kind);
    }
}

RigidBody* PhysicsWorldImpl::BodyOfSlot(uint32_t colliderSlot) const {
    const int body = colliders[colliderSlot]->body;
    return body >= 0 ? bodies[body]->body : nullptr;
}

void PhysicsWorldImpl::DeliverTo(Collider& self, RigidBody* body, Collider& other, Delivery::Kind kind) {
    SceneObject* targets[2] = {&self.gameObject(), nullptr};
    if (body && &body->gameObject() != targets[0]) targets[1] = &body->gameObject();
    for (SceneObject* object : targets) {
        if (!object) continue;
        // By index: a handler may add components to this object.
        for (size_t i = 0; i < object->components().size(); ++i) {
            Component* component = object->components()[i].get();
            if (!component->isActiveAndEnabled()) continue;
            auto* c = dynamic_cast<ContactListener*>(component);
            if (!c) continue;
            switch (kind) {
                case Delivery::Kind::TriggerEnter: c->OnTriggerEnter(other); break;
                case Delivery::Kind::TriggerExit: c->OnTriggerExit(other); break;
                case Delivery::Kind::CollisionEnter: c->OnCollisionEnter(other); break;
            }
        }
    }
}

}  // namespace engine
